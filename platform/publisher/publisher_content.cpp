/*
 * Turns the JSON document into data values, level collections and a state machine. Values and
 * collections are held through unique_ptr, so pointers handed out by the Find and Require methods
 * stay valid as more are added. Load takes the state machine last, because behaviour factories get
 * this object and may look up values and collections by name. Factories must be registered before
 * Load, which calls them as it reads.
 */
#include "platform/publisher/publisher_content.h"

#include "platform/data/json_document.h"

namespace plat {

PublisherContent::PublisherContent() : machine_(std::make_unique<StateMachineDescription>()) {}

void PublisherContent::Load(StrictJsonObject& root) {
  if (root.Has("dataValues")) root.Object("dataValues", [&](StrictJsonObject& values) { LoadDataValues(values); });
  if (root.Has("levelCollections"))
    root.Object("levelCollections", [&](StrictJsonObject& collections) { LoadCollections(collections); });
  root.Object("stateMachine", [&](StrictJsonObject& machine) { LoadStateMachine(machine); });
}

void PublisherContent::LoadDataValues(StrictJsonObject& values) {
  values.Keys([&](const std::string& name) { values_.push_back(std::make_unique<IntDataValue>(name, values.Int32(name))); });
}

void PublisherContent::ReadLevelBase(StrictJsonObject& entry, LevelDescription& level) {
  level.name = entry.String("name");
  if (level.name.empty()) entry.Fail("name", "must not be empty");
  level.sceneName = entry.String("scene");
}

void PublisherContent::LoadCollections(StrictJsonObject& collections) {
  collections.Keys([&](const std::string& name) {
    auto collection = std::make_unique<LevelCollection>(name);
    collections.Objects(name, [&](StrictJsonObject& entry) {
      LevelDescriptionPtr level;
      if (levelFactory_) {
        // A custom factory takes over the whole entry, so it has to call ReadLevelBase itself to
        // get the shared name check.
        level = levelFactory_(entry);
      } else {
        level = std::make_shared<LevelDescription>();
        ReadLevelBase(entry, *level);
      }
      collection->Add(std::move(level));
    });
    collections_.push_back(std::move(collection));
  });
}

void PublisherContent::LoadStateMachine(StrictJsonObject& machine) {
  // Replaces the former machine and destroys its states, so State pointers and stateMachine()
  // references taken before this must not be kept.
  machine_ = std::make_unique<StateMachineDescription>(machine.String("name", "StateMachine"));
  machine.Require("states");
  // Names first, so a behaviour may name a state listed after its own.
  machine.Array("states", [&](const nlohmann::json& value, const std::string& path) {
    StrictJsonObject state(value, machine.file(), path);
    const std::string name = state.String("name");
    // FindState returns the first match, so a second state of the same name could not be reached
    // by name.
    if (machine_->FindState(name)) state.Fail("name", "a second state named " + JsonDocument::SingleQuoted(name));
    machine_->AddState(name);
  });
  std::size_t index = 0;
  machine.Objects("states", [&](StrictJsonObject& state) {
    // Read again because this is a fresh object over the same entry, where a key left unread would
    // be refused.
    state.String("name");
    // Both passes walk the array in order, so the index pairs them: with states Idle and Play, the
    // second entry gets States()[1], which is Play.
    State& owner = *machine_->States()[index++];
    state.Objects("behaviours", [&](StrictJsonObject& entry) {
      const std::string type = entry.String("type");
      auto factory = behaviours_.find(type);
      if (factory == behaviours_.end()) entry.Fail("type", "unknown behaviour type " + JsonDocument::SingleQuoted(type));
      // The factory must return a behaviour, since AddBehaviour dereferences the pointer at once.
      owner.AddBehaviour(factory->second(entry, *this));
    });
  });
  machine_->initialState = RequireState(machine, "initialState");
  machine.Objects("touchTransitions", [&](StrictJsonObject& t) {
    // Braced initialisers run left to right, so a bad "from" is reported before a bad "to".
    TouchTransition transition{RequireState(t, "from"), RequireState(t, "to"), t.String("touchArea")};
    if (transition.touchAreaId.empty()) t.Fail("touchArea", "must not be empty");
    machine_->touchTransitions.push_back(std::move(transition));
  });
}

IntDataValue* PublisherContent::FindDataValue(const std::string& name) const {
  for (auto& v : values_)
    if (v->name() == name) return v.get();
  return nullptr;
}

LevelCollection* PublisherContent::FindLevelCollection(const std::string& name) const {
  for (auto& c : collections_)
    if (c->name() == name) return c.get();
  return nullptr;
}

State* PublisherContent::RequireState(StrictJsonObject& entry, const std::string& key) const {
  const std::string name = entry.String(key);
  State* s = machine_->FindState(name);
  if (!s) entry.Fail(key, "no state named " + JsonDocument::SingleQuoted(name));
  return s;
}

IntDataValue* PublisherContent::RequireDataValue(StrictJsonObject& entry, const std::string& key) const {
  const std::string name = entry.String(key);
  IntDataValue* v = FindDataValue(name);
  if (!v) entry.Fail(key, "no data value named " + JsonDocument::SingleQuoted(name));
  return v;
}

LevelCollection* PublisherContent::RequireLevelCollection(StrictJsonObject& entry, const std::string& key) const {
  const std::string name = entry.String(key);
  LevelCollection* c = FindLevelCollection(name);
  if (!c) entry.Fail(key, "no level collection named " + JsonDocument::SingleQuoted(name));
  return c;
}

}  // namespace plat
