#include "platform/publisher/publisher_content.h"

namespace plat {

PublisherContent::PublisherContent() : machine_(std::make_unique<StateMachineDescription>()) {}

void PublisherContent::Load(const ContentReader& root) {
  root.RequireObject();
  if (root.Has("dataValues")) LoadDataValues(root.Field("dataValues"));
  if (root.Has("levelCollections")) LoadCollections(root.Field("levelCollections"));
  LoadStateMachine(root.Field("stateMachine"));
}

void PublisherContent::LoadDataValues(const ContentReader& values) {
  values.RequireObject();
  for (auto it = values.value().begin(); it != values.value().end(); ++it)
    values_.push_back(std::make_unique<IntDataValue>(it.key(), values.Field(it.key()).Int()));
}

void PublisherContent::ReadLevelBase(const ContentReader& entry, LevelDescription& level) {
  entry.RequireObject();
  level.name = entry.String("name");
  if (level.name.empty()) entry.Field("name").Fail("must not be empty");
  level.sceneName = entry.String("scene");
}

void PublisherContent::LoadCollections(const ContentReader& collections) {
  collections.RequireObject();
  for (auto it = collections.value().begin(); it != collections.value().end(); ++it) {
    const ContentReader list = collections.Field(it.key());
    auto collection = std::make_unique<LevelCollection>(it.key());
    for (std::size_t i = 0; i < list.Size(); ++i) {
      const ContentReader entry = list.Element(i);
      LevelDescriptionPtr level;
      if (levelFactory_) {
        level = levelFactory_(entry);
      } else {
        level = std::make_shared<LevelDescription>();
        ReadLevelBase(entry, *level);
      }
      collection->Add(std::move(level));
    }
    collections_.push_back(std::move(collection));
  }
}

void PublisherContent::LoadStateMachine(const ContentReader& machine) {
  machine.RequireObject();
  machine_ = std::make_unique<StateMachineDescription>(machine.StringOr("name", "StateMachine"));
  const ContentReader states = machine.Field("states");
  // Names first, so a behaviour may name a state listed after its own.
  for (std::size_t i = 0; i < states.Size(); ++i) {
    const ContentReader name = states.Element(i).Field("name");
    if (machine_->FindState(name.String())) name.Fail("a second state named '" + name.String() + "'");
    machine_->AddState(name.String());
  }
  for (std::size_t i = 0; i < states.Size(); ++i) {
    const ContentReader state = states.Element(i);
    if (!state.Has("behaviours")) continue;
    const ContentReader list = state.Field("behaviours");
    for (std::size_t b = 0; b < list.Size(); ++b) {
      const ContentReader entry = list.Element(b);
      const ContentReader type = entry.Field("type");
      auto factory = behaviours_.find(type.String());
      if (factory == behaviours_.end()) type.Fail("unknown behaviour type '" + type.String() + "'");
      machine_->States()[i]->AddBehaviour(factory->second(entry, *this));
    }
  }
  machine_->initialState = RequireState(machine.Field("initialState"));
  if (machine.Has("touchTransitions")) {
    const ContentReader list = machine.Field("touchTransitions");
    for (std::size_t i = 0; i < list.Size(); ++i) {
      const ContentReader t = list.Element(i);
      TouchTransition transition{RequireState(t.Field("from")), RequireState(t.Field("to")), t.String("touchArea")};
      if (transition.touchAreaId.empty()) t.Field("touchArea").Fail("must not be empty");
      machine_->touchTransitions.push_back(std::move(transition));
    }
  }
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

State* PublisherContent::RequireState(const ContentReader& field) const {
  const std::string name = field.String();
  State* s = machine_->FindState(name);
  if (!s) field.Fail("no state named '" + name + "'");
  return s;
}

IntDataValue* PublisherContent::RequireDataValue(const ContentReader& field) const {
  const std::string name = field.String();
  IntDataValue* v = FindDataValue(name);
  if (!v) field.Fail("no data value named '" + name + "'");
  return v;
}

LevelCollection* PublisherContent::RequireLevelCollection(const ContentReader& field) const {
  const std::string name = field.String();
  LevelCollection* c = FindLevelCollection(name);
  if (!c) field.Fail("no level collection named '" + name + "'");
  return c;
}

}  // namespace plat
