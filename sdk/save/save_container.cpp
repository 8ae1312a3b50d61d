/*
 * Turns the save record into XML text and back with pugixml. ToXml builds the document element by
 * element; FromXml starts from a record of defaults, lets Reader overwrite each field whose
 * element parses, then hands the result to SaveRepair. Save and Load add the file access through
 * SaveFile. The element names tie the two directions together, so a renamed or new field has to
 * change in both.
 */
#include "sdk/save/save_container.h"

#include <pugixml.hpp>
#include <sstream>
#include <utility>
#include <system_error>

#include "sdk/save/save_file.h"
#include "sdk/save/save_repair.h"
#include "sdk/save/xml_values.h"

namespace Quenvo {
namespace {

constexpr const char* kRoot = "SaveContainer";

void AddText(pugi::xml_node parent, const char* name, const std::string& value) {
  pugi::xml_node n = parent.append_child(name);
  // No text node for an empty string, so it is written "<name />" as the serialiser does.
  if (!value.empty()) n.text().set(value.c_str());
}
void AddBool(pugi::xml_node parent, const char* name, bool v) { AddText(parent, name, XmlValues::FormatBool(v)); }
void AddFloat(pugi::xml_node parent, const char* name, float v) { AddText(parent, name, XmlValues::FormatFloat(v)); }
template <typename I>
void AddInt(pugi::xml_node parent, const char* name, I v) { AddText(parent, name, std::to_string(v)); }

// What a repair note shows of a value read from the file: one line, short,
// and no control characters (a tester may print the note to a terminal).
std::string Shown(std::string_view text) {
  constexpr std::size_t kLongest = 24;
  std::string shown;
  for (char c : text.substr(0, kLongest)) {
    // Cast first, since a plain char may be signed and the bytes of non-ASCII UTF-8 text would
    // then be negative and count as below 0x20.
    const auto u = static_cast<unsigned char>(c);
    shown += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  // A text of 30 bytes shows its first 24 and then the dots; one of exactly 24 is shown whole.
  if (text.size() > kLongest) shown += "...";
  return "\"" + shown + "\"";
}

// Reads one child into a field when present. A child that holds no value of
// the field's type leaves the field at its default and is noted: one damaged
// value must not cost the player the rest of the record.
class Reader {
 public:
  Reader(pugi::xml_node node, std::string where, std::vector<std::string>* repairs)
      : node_(node), where_(std::move(where)), repairs_(repairs) {}

  template <typename T, typename Parse>
  void Field(const char* name, T& out, Parse parse) const {
    pugi::xml_node child = node_.child(name);
    // A missing element is not damage: the default stays and no note is made.
    if (!child) return;
    // An element without text gives an empty string here, so the parse function decides whether
    // that is a value.
    auto value = parse(child.child_value());
    if (!value) {
      if (repairs_) repairs_->push_back(where_ + name + ": " + Shown(child.child_value()) + " is not a value of its type, left at its default");
      return;
    }
    out = *value;
  }
  void Bool(const char* name, bool& out) const { Field(name, out, XmlValues::ParseBool); }
  void Float(const char* name, float& out) const { Field(name, out, XmlValues::ParseFloat); }
  void Int32(const char* name, std::int32_t& out) const { Field(name, out, XmlValues::ParseInt32); }
  void Int64(const char* name, std::int64_t& out) const { Field(name, out, XmlValues::ParseInt64); }
  pugi::xml_node Child(const char* name) const { return node_.child(name); }

 private:
  pugi::xml_node node_;
  std::string where_;  // the path of `node_` in the record, as "progression."
  std::vector<std::string>* repairs_;
};

}  // namespace

std::string SaveContainer::ToXml() const {
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "utf-8";
  pugi::xml_node root = doc.append_child(kRoot);
  root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
  root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";

  // An absent version writes no element, while an empty string writes an empty one; FromXml keeps
  // the two apart in the same way.
  if (appVersion) AddText(root, "appVersion", *appVersion);
  AddBool(root, "noads", noads);
  AddBool(root, "isGdprAccepted", isGdprAccepted);
  AddBool(root, "listenToGdprEvent", listenToGdprEvent);
  AddBool(root, "isFirstLaunch", isFirstLaunch);

  pugi::xml_node s = root.append_child("settings");
  AddBool(s, "isVibrationsOn", settings.isVibrationsOn);
  AddBool(s, "isSoundsOn", settings.isSoundsOn);

  const Progression& p = progression;
  pugi::xml_node pr = root.append_child("progression");
  AddInt(pr, "highScore", p.highScore);
  AddInt(pr, "coins", p.coins);
  AddInt(pr, "level", p.level);
  AddFloat(pr, "levelDuration", p.levelDuration);
  AddFloat(pr, "timePlayed", p.timePlayed);
  AddInt(pr, "diagLeftPrice", p.diagLeftPrice);
  AddInt(pr, "straightPrice", p.straightPrice);
  AddInt(pr, "diagRightPrice", p.diagRightPrice);
  AddInt(pr, "tutorialStep", p.tutorialStep);
  pugi::xml_node list = pr.append_child("unitList");
  for (const glm::vec4& u : p.unitList) {
    pugi::xml_node v = list.append_child("Vector4");
    AddFloat(v, "x", u.x);
    AddFloat(v, "y", u.y);
    AddFloat(v, "z", u.z);
    AddFloat(v, "w", u.w);
  }

  std::ostringstream out;
  doc.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
  std::string text = out.str();
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

std::unique_ptr<SaveContainer> SaveContainer::FromXml(std::string_view document, std::vector<std::string>* repairs) {
  pugi::xml_document doc;
  // encoding_auto works out the encoding from a byte-order mark or the first bytes, so a mark in
  // front of the document does no harm.
  const pugi::xml_parse_result parsed = doc.load_buffer(document.data(), document.size(), pugi::parse_default, pugi::encoding_auto);
  if (!parsed) throw SaveReadError(std::string("not well-formed XML: ") + parsed.description() + " at byte " + std::to_string(parsed.offset));
  pugi::xml_node root = doc.document_element();
  // Well-formed XML with another root is reported by null, not by an exception, so callers have to
  // handle both.
  if (std::string_view(root.name()) != kRoot) return nullptr;

  auto record = std::make_unique<SaveContainer>();
  const Reader r(root, "", repairs);
  if (pugi::xml_node v = r.Child("appVersion")) record->appVersion = v.child_value();
  r.Bool("noads", record->noads);
  r.Bool("isGdprAccepted", record->isGdprAccepted);
  r.Bool("listenToGdprEvent", record->listenToGdprEvent);
  r.Bool("isFirstLaunch", record->isFirstLaunch);

  // A missing section gives a null node, whose children are null too, so each of its fields keeps
  // its default without a note.
  const Reader s(r.Child("settings"), "settings.", repairs);
  s.Bool("isVibrationsOn", record->settings.isVibrationsOn);
  s.Bool("isSoundsOn", record->settings.isSoundsOn);

  Progression& p = record->progression;
  const Reader pr(r.Child("progression"), "progression.", repairs);
  pr.Int32("highScore", p.highScore);
  pr.Int64("coins", p.coins);
  pr.Int32("level", p.level);
  pr.Float("levelDuration", p.levelDuration);
  pr.Float("timePlayed", p.timePlayed);
  pr.Int32("diagLeftPrice", p.diagLeftPrice);
  pr.Int32("straightPrice", p.straightPrice);
  pr.Int32("diagRightPrice", p.diagRightPrice);
  pr.Int32("tutorialStep", p.tutorialStep);
  std::size_t index = 0;
  for (pugi::xml_node item : pr.Child("unitList").children("Vector4")) {
    // A board holds 18 units; a file with thousands of records is not read past them.
    if (p.unitList.size() == SaveRepair::kMaxUnitRecords) {
      // Reached only when a further record follows a full list: a file with exactly the limit
      // loads without this note.
      if (repairs)
        repairs->push_back("progression.unitList: records past the board's " +
                           std::to_string(SaveRepair::kMaxUnitRecords) + " not read");
      break;
    }
    // Coordinates that are missing or unreadable stay 0, and the record is still added, so the
    // units after it keep their places.
    glm::vec4 u(0.f);
    // The index counts from 0 in file order: a bad z in the second record is noted under
    // progression.unitList[1].z.
    const Reader v(item, "progression.unitList[" + std::to_string(index++) + "].", repairs);
    v.Float("x", u.x);
    v.Float("y", u.y);
    v.Float("z", u.z);
    v.Float("w", u.w);
    p.unitList.push_back(u);
  }
  // Runs last, over the whole record: the readers above only check that a text parses as its type,
  // while values out of range are left to this step.
  SaveRepair::Repair(*record, repairs);
  return record;
}

void SaveContainer::Save(const std::string& path) const { SaveFile::WriteAtomically(path, ToXml()); }

std::unique_ptr<SaveContainer> SaveContainer::Load(const std::string& path, std::vector<std::string>* repairs) {
  std::string contents;
  try {
    // ReadWhole stops after crossing the limit rather than at it, which is how the size check
    // below can tell an oversized file from one of exactly kMaxFileBytes.
    contents = SaveFile::ReadWhole(path, kMaxFileBytes);
  } catch (const std::system_error& e) {
    // Kept as a type of its own: SaveManager leaves such a file in place and suspends writing,
    // whereas a plain SaveReadError makes it move the file aside.
    throw SaveOpenError(e.what());
  }
  if (contents.size() > kMaxFileBytes)
    throw SaveReadError(path + ": larger than " + std::to_string(kMaxFileBytes) + " bytes, which no save is");
  try {
    return FromXml(contents, repairs);
  } catch (const SaveReadError& e) {
    // FromXml works on memory and knows no path, so the message gets it here.
    throw SaveReadError(path + ": " + e.what());
  }
}

}  // namespace Quenvo
