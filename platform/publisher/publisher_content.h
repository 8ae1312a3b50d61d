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

#include "platform/data/strict_json_object.h"
#include "platform/publisher/int_data_value.h"
#include "platform/publisher/level_collection.h"
#include "platform/publisher/state_machine_description.h"

namespace plat {

class PublisherContent {
 public:
  // A factory reads the fields of its entry; keys it leaves unread are refused after it returns.
  using LevelFactory = std::function<LevelDescriptionPtr(StrictJsonObject& entry)>;
  using BehaviourFactory =
      std::function<std::unique_ptr<StateBehaviour>(StrictJsonObject& entry, const PublisherContent& content)>;

  PublisherContent();
  void RegisterBehaviour(const std::string& type, BehaviourFactory factory) { behaviours_[type] = std::move(factory); }
  // Without one, levels are plain LevelDescriptions with "name" and "scene".
  void SetLevelFactory(LevelFactory factory) { levelFactory_ = std::move(factory); }

  // Reads "dataValues", "levelCollections" and "stateMachine" from `root`;
  // the caller reads its own keys from the same object and then finishes it.
  void Load(StrictJsonObject& root);

  IntDataValue* FindDataValue(const std::string& name) const;
  LevelCollection* FindLevelCollection(const std::string& name) const;
  StateMachineDescription& stateMachine() const { return *machine_; }

  // For factories: the field `key` of `entry` naming a state, data value or
  // collection, resolved or failed with its path.
  State* RequireState(StrictJsonObject& entry, const std::string& key) const;
  IntDataValue* RequireDataValue(StrictJsonObject& entry, const std::string& key) const;
  LevelCollection* RequireLevelCollection(StrictJsonObject& entry, const std::string& key) const;

  // The common part of a level entry: "name" and "scene".
  static void ReadLevelBase(StrictJsonObject& entry, LevelDescription& level);

 private:
  void LoadDataValues(StrictJsonObject& values);
  void LoadCollections(StrictJsonObject& collections);
  void LoadStateMachine(StrictJsonObject& machine);

  std::map<std::string, BehaviourFactory> behaviours_;
  LevelFactory levelFactory_;
  std::vector<std::unique_ptr<IntDataValue>> values_;
  std::vector<std::unique_ptr<LevelCollection>> collections_;
  std::unique_ptr<StateMachineDescription> machine_;
};

}  // namespace plat
