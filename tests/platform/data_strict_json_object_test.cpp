// The one reader of designer JSON: each kind of fault is one line naming the
// file, the field and the fault; fallbacks stand in only for absent keys.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/data/json_document.h"
#include "platform/data/strict_json_object.h"

namespace {

using nlohmann::json;
using plat::StrictJsonObject;

// The message reading `text` as "f.json" with `read` stops with ("" when it reads through).
std::string FaultOf(const std::string& text, const std::function<void(StrictJsonObject&)>& read) {
  // The parse, the constructor, the reads and Finish all sit inside the try, so the first of them
  // to throw supplies the message. Only std::runtime_error is caught: the JSON library's own
  // exceptions derive from std::exception directly, so one that leaked through unconverted would
  // fail the test instead of passing as a message.
  try {
    const json doc = plat::JsonDocument::Parse(text, "f.json");
    StrictJsonObject root(doc, "f.json");
    read(root);
    // Unknown keys surface here, after the reads have shown which keys are wanted: with "on" read
    // and "extra" left over, this call reports "extra".
    root.Finish();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return {};
}

TEST(StrictJsonObject, EachFaultIsOneLineNamingTheFileTheFieldAndTheFault) {
  std::string longList = "[";
  // Counting from 0 to 1000 inclusive makes 1001 elements, one more than the limit in the expected
  // message. The first goes in without a comma.
  for (int i = 0; i <= 1000; ++i) longList += i ? ",{}" : "{}";
  longList += "]";
  // Several readers pass a fallback although the key is present with a bad value, such as
  // Bool("on", false) on 1: the fault must still be reported, not covered by the fallback.
  const struct {
    const char* name;
    std::string text;
    std::function<void(StrictJsonObject&)> read;
    const char* message;
  } cases[] = {
      {"not an object", "[1]", [](StrictJsonObject&) {}, "f.json: must be an object, got [1]"},
      {"a key nobody reads", R"({"on": true, "extra": 1})", [](StrictJsonObject& o) { o.Bool("on"); },
       "f.json: extra: unknown key"},
      {"required and absent", "{}", [](StrictJsonObject& o) { o.String("name"); }, "f.json: name: missing"},
      {"a number for a flag", R"({"on": 1})", [](StrictJsonObject& o) { o.Bool("on", false); },
       "f.json: on: must be true or false, got 1"},
      {"past an int32", R"({"n": 3000000000})", [](StrictJsonObject& o) { o.Int32("n"); },
       "f.json: n: integer out of range, got 3000000000"},
      {"integer out of its range", R"({"n": 7})", [](StrictJsonObject& o) { o.Int32In("n", 0, 6); },
       "f.json: n: must be from 0 to 6, got 7"},
      {"a fraction for an integer", R"({"n": 1.5})", [](StrictJsonObject& o) { o.Int32("n", 0); },
       "f.json: n: must be an integer, got 1.5"},
      {"past a float", R"({"x": 1e300})", [](StrictJsonObject& o) { o.Float("x", 1.f); },
       "f.json: x: number out of range, got 1e+300"},
      {"float out of its range", R"({"v": 1.5})", [](StrictJsonObject& o) { o.FloatIn("v", 0.f, 1.f); },
       "f.json: v: must be from 0 to 1, got 1.5"},
      {"a colour code one digit short", R"({"c": "#12345"})", [](StrictJsonObject& o) { o.HexColor("c"); },
       "f.json: c: must be a colour \"#RRGGBB\" or \"#RRGGBBAA\", not \"#12345\""},
      {"an unknown key in a nested object", R"({"a": {"b": 1, "c": 2}})",
       [](StrictJsonObject& o) { o.Object("a", [](StrictJsonObject& a) { a.Int32("b"); }); }, "f.json: a.c: unknown key"},
      {"a nested object absent", "{}", [](StrictJsonObject& o) { o.Object("a", [](StrictJsonObject&) {}); },
       "f.json: a: missing"},
      {"an element that is no object", R"({"list": [{}, 3]})",
       [](StrictJsonObject& o) { o.Objects("list", [](StrictJsonObject&) {}); }, "f.json: list[1]: must be an object, got 3"},
      {"an unknown key in an element", R"({"list": [{"a": 1}]})",
       [](StrictJsonObject& o) { o.Objects("list", [](StrictJsonObject&) {}); }, "f.json: list[0].a: unknown key"},
      {"an object for an array", R"({"list": {}})", [](StrictJsonObject& o) { o.Length("list"); },
       "f.json: list: must be an array, got {}"},
      {"too long an array", "{\"list\": " + longList + "}",
       [](StrictJsonObject& o) { o.Objects("list", [](StrictJsonObject&) {}); },
       "f.json: list: must hold at most 1000 entries, got 1001"},
      {"a mapped name with a line break", R"({"m": {"a\nb": "x"}})",
       [](StrictJsonObject& o) {
         // The raw string holds a JSON escape, so the parsed key contains a real line break. The
         // message must quote and escape it again to stay on one line.
         o.Object("m", [](StrictJsonObject& m) { m.Keys([&](const std::string& k) { m.Int32(k); }); });
       },
       "f.json: m.\"a\\nb\": must be an integer, got \"x\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole message is compared, so a change of wording, path or number format in the reader
    // has to be matched in the table.
    EXPECT_EQ(FaultOf(c.text, c.read), c.message);
  }
}

TEST(StrictJsonObject, FallbacksStandInOnlyForAbsentKeys) {
  // The values differ from the fallbacks passed below, so a fallback used for a present key would
  // show: n is -3 where the fallback is 4.
  const json doc = json::parse(R"({"on": false, "n": -3, "x": 0.25, "name": "", "c": "#FF000080", "list": []})");
  StrictJsonObject o(doc, "f.json");
  EXPECT_FALSE(o.Bool("on", true));
  // The arguments after the key are the lowest value, the highest and the fallback.
  EXPECT_EQ(o.Int32In("n", -5, 5, 4), -3);
  EXPECT_EQ(o.FloatIn("x", 0.f, 1.f, 0.5f), 0.25f);
  // An empty string that is present counts as a value, so "kept" is not used.
  EXPECT_EQ(o.String("name", "kept"), "");
  const glm::vec4 c = o.HexColor("c", glm::vec4(0.f));
  // Each pair of hex digits is divided by 255: FF gives 1, 00 gives 0, and the alpha 80 is 128,
  // about 0.502.
  EXPECT_EQ(c, glm::vec4(1.f, 0.f, 0.f, 128.f / 255.f));
  EXPECT_EQ(o.Length("list"), 0u);
  EXPECT_TRUE(o.Bool("absent", true));
  EXPECT_EQ(o.Int32("absentToo", 9), 9);
  EXPECT_EQ(o.HexColor("noColour", glm::vec4(0.5f)), glm::vec4(0.5f));
  // All six keys of the document have been read by now, the list through Length alone, and asking
  // for absent keys with a fallback leaves no fault behind.
  EXPECT_NO_THROW(o.Finish());
}

}  // namespace
