#pragma once
// PublisherContent: the framework's designer data for one app, read from one
// JSON document: integer data values, level collections and the screen-state
// machine with its behaviours and touch transitions. The app supplies the
// factories for its own behaviour types and level kind. Every fault in the data
// stops the load with one line naming the file, the field and the fault.
//
//   { "dataValues": { "Money": 0 },
//     "levelCollections": { "All": [ { "name": "Level 1", "scene": "Main", ... } ] },
//     "stateMachine": { "name": "Flow", "initialState": "Idle",
//                       "states": [ { "name": "Idle", "behaviours": [ { "type": "...", ... } ] } ],
//                       "touchTransitions": [ { "from": "A", "to": "B", "touchArea": "Id" } ] } }
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/publisher/content_reader.h"
#include "platform/publisher/int_data_value.h"
#include "platform/publisher/level_collection.h"
#include "platform/publisher/state_machine_description.h"

namespace plat {

class PublisherContent {
 public:
  using LevelFactory = std::function<LevelDescriptionPtr(const ContentReader& entry)>;
  using BehaviourFactory =
      std::function<std::unique_ptr<StateBehaviour>(const ContentReader& entry, const PublisherContent& content)>;

  PublisherContent();
  void RegisterBehaviour(const std::string& type, BehaviourFactory factory) { behaviours_[type] = std::move(factory); }
  // Without one, levels are plain LevelDescriptions with "name" and "scene".
  void SetLevelFactory(LevelFactory factory) { levelFactory_ = std::move(factory); }

  void Load(const ContentReader& root);

  IntDataValue* FindDataValue(const std::string& name) const;
  LevelCollection* FindLevelCollection(const std::string& name) const;
  StateMachineDescription& stateMachine() const { return *machine_; }

  // For factories: a field naming a state, data value or collection, resolved or failed with its path.
  State* RequireState(const ContentReader& field) const;
  IntDataValue* RequireDataValue(const ContentReader& field) const;
  LevelCollection* RequireLevelCollection(const ContentReader& field) const;

  // The common part of a level entry: "name" and "scene".
  static void ReadLevelBase(const ContentReader& entry, LevelDescription& level);

 private:
  void LoadDataValues(const ContentReader& values);
  void LoadCollections(const ContentReader& collections);
  void LoadStateMachine(const ContentReader& machine);

  std::map<std::string, BehaviourFactory> behaviours_;
  LevelFactory levelFactory_;
  std::vector<std::unique_ptr<IntDataValue>> values_;
  std::vector<std::unique_ptr<LevelCollection>> collections_;
  std::unique_ptr<StateMachineDescription> machine_;
};

}  // namespace plat
