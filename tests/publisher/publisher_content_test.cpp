/*
 * Loads publisher content from JSON and checks both the objects built and the exact text of each
 * fault. A registered behaviour type reads one reference of each kind, so names are resolved to
 * states, data values and level collections. The fault table changes a single field of one good
 * document at a time, which ties each message to its cause.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/data/strict_json_object.h"
#include "platform/publisher/publisher_content.h"

namespace {

using nlohmann::json;

// A behaviour with one reference of each kind.
struct Wired : plat::StateBehaviour {
  plat::State* next = nullptr;
  plat::IntDataValue* value = nullptr;
  plat::LevelCollection* levels = nullptr;
};

plat::PublisherContent MakeContent() {
  plat::PublisherContent c;
  // The reader is given the content being loaded, so references resolve to objects that the
  // content owns. Each lookup reads a name from the entry and throws if the key is missing or the
  // name unknown.
  c.RegisterBehaviour("Wired", [](plat::StrictJsonObject& e, const plat::PublisherContent& content) {
    auto b = std::make_unique<Wired>();
    b->next = content.RequireState(e, "next");
    b->value = content.RequireDataValue(e, "value");
    b->levels = content.RequireLevelCollection(e, "levels");
    return b;
  });
  return c;
}

// Loads `doc` as the file "flow.json" whose every key is the publisher's.
void Load(plat::PublisherContent& c, const json& doc) {
  plat::StrictJsonObject root(doc, "flow.json");
  c.Load(root);
  // Runs after the content has read its part, since a key counts as unknown only when nobody has
  // asked for it.
  root.Finish();
}

// State A refers to B, which is listed later, so loading must know every state before it resolves
// behaviour references.
json Good() {
  return json::parse(R"({
    "dataValues": { "Money": 5 },
    "levelCollections": { "All": [ { "name": "L1", "scene": "s" }, { "name": "L2", "scene": "s" } ] },
    "stateMachine": {
      "name": "Flow", "initialState": "A",
      "states": [ { "name": "A", "behaviours": [ { "type": "Wired", "next": "B", "value": "Money", "levels": "All" } ] },
                  { "name": "B" } ],
      "touchTransitions": [ { "from": "B", "to": "A", "touchArea": "Back" } ]
    }
  })");
}

TEST(PublisherContent, ReadsValuesCollectionsStatesAndTheirReferences) {
  plat::PublisherContent c = MakeContent();
  Load(c, Good());
  ASSERT_NE(c.FindDataValue("Money"), nullptr);
  EXPECT_EQ(c.FindDataValue("Money")->Value(), 5);
  ASSERT_NE(c.FindLevelCollection("All"), nullptr);
  EXPECT_EQ(c.FindLevelCollection("All")->Count(), 2u);
  EXPECT_EQ(c.FindLevelCollection("All")->At(1)->name, "L2");
  auto& m = c.stateMachine();
  EXPECT_EQ(m.name(), "Flow");
  EXPECT_EQ(m.initialState, m.FindState("A"));
  auto* w = m.FindState("A")->GetBehaviour<Wired>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->next, m.FindState("B"));  // a state listed after its own
  EXPECT_EQ(w->value, c.FindDataValue("Money"));
  EXPECT_EQ(w->levels, c.FindLevelCollection("All"));
  ASSERT_EQ(m.touchTransitions.size(), 1u);
  EXPECT_EQ(m.touchTransitions[0].touchAreaId, "Back");
}

struct Fault {
  const char* pointer;  // JSON pointer of the field changed
  const char* value;    // its new value (JSON), or null to remove it
  // Compared as a whole, so the file name and the path to the field are part of what is tested.
  const char* message;
};

class PublisherContentFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(PublisherContentFaults, NameTheFileTheFieldAndTheFault) {
  const Fault& f = GetParam();
  json doc = Good();
  const json::json_pointer ptr(f.pointer);
  // A null value removes the field instead: for /stateMachine the parent is the document root and
  // the erased key is stateMachine.
  if (f.value)
    doc[ptr] = json::parse(f.value);
  else
    doc[ptr.parent_pointer()].erase(ptr.back());
  plat::PublisherContent c = MakeContent();
  try {
    Load(c, doc);
    FAIL() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), f.message);
  }
}

// Paths in messages use dots and bracketed indexes, so /stateMachine/states/1/name reads
// stateMachine.states[1].name. Renaming B to A also breaks A's reference to B, yet the duplicate
// name is what gets reported, so names are checked before references.
INSTANTIATE_TEST_SUITE_P(
    Cases, PublisherContentFaults,
    ::testing::Values(
        Fault{"/stateMachine/initialState", "\"Nowhere\"", "flow.json: stateMachine.initialState: no state named 'Nowhere'"},
        Fault{"/stateMachine/states/1/name", "\"A\"", "flow.json: stateMachine.states[1].name: a second state named 'A'"},
        Fault{"/stateMachine/states/0/behaviours/0/type", "\"Wird\"",
              "flow.json: stateMachine.states[0].behaviours[0].type: unknown behaviour type 'Wird'"},
        Fault{"/stateMachine/states/0/behaviours/0/value", "\"Mony\"",
              "flow.json: stateMachine.states[0].behaviours[0].value: no data value named 'Mony'"},
        Fault{"/stateMachine/states/0/behaviours/0/levels", nullptr,
              "flow.json: stateMachine.states[0].behaviours[0].levels: missing"},
        Fault{"/stateMachine/touchTransitions/0/to", "3", "flow.json: stateMachine.touchTransitions[0].to: must be a string, got 3"},
        Fault{"/dataValues/Money", "1.5", "flow.json: dataValues.Money: must be an integer, got 1.5"},
        Fault{"/levelCollections/All/1/name", "\"\"", "flow.json: levelCollections.All[1].name: must not be empty"},
        Fault{"/levelCollections/All", "{}", "flow.json: levelCollections.All: must be an array, got {}"},
        Fault{"/stateMachine", nullptr, "flow.json: stateMachine: missing"}));

TEST(PublisherContent, AKeyNoReaderAsksForIsRefused) {
  json doc = Good();
  // The correct key stays in place, so the extra one is the only fault.
  doc["stateMachine"]["states"][0]["behaviours"][0]["nxet"] = "B";
  plat::PublisherContent c = MakeContent();
  try {
    Load(c, doc);
    FAIL() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "flow.json: stateMachine.states[0].behaviours[0].nxet: unknown key");
  }
}

}  // namespace
