// The counters' and summaries' text forms: placeholders numbered from {0},
// each replaced by its value wherever it stands, the rest kept as written.
#include <gtest/gtest.h>

#include "ui/label_writer.h"

namespace {

using Quenvo::LabelWriter;

TEST(LabelWriterTest, PlaceholdersTakeTheirValuesInOnePass) {
  struct Case {
    const char* pattern;
    std::int64_t a, b;
    const char* text;
  };
  const Case cases[] = {
      {"Dug {0}% - needed {1}%", 81, 80, "Dug 81% - needed 80%"},
      {"needed {1}%, dug {0}%", 81, 80, "needed 80%, dug 81%"},  // a translation may swap them
      {"{0}{0} {1}", -3, 9000000000, "-3-3 9000000000"},
      {"{{0}}", 1, 7, "{1}"},  // a number put in is not read again as {1}
      {"{2} {x} {0", 1, 2, "{2} {x} {0"},  // what names no value stays as written
      {"", 1, 2, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(LabelWriter::Format(c.pattern, {c.a, c.b}), c.text) << c.pattern;
  EXPECT_EQ(LabelWriter::Format("World {0}", 7), "World 7");
  EXPECT_EQ(LabelWriter::Format("World {1}", 7), "World {1}");
}

}  // namespace
