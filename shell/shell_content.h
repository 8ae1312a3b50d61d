#pragma once
// ShellContent: the shell's designer data, one JSON file under the assets:
// the publisher content (data values, level collections, the screen-state
// machine with the shell's behaviours and touch transitions), the references
// of the controller and the splash, the shop's items and the in-game task.
// Any fault stops start-up with one line naming the file, the field and the fault.
#include <string>
#include <vector>

#include "platform/publisher/gallery_item.h"
#include "platform/publisher/publisher_content.h"

// What the in-game layer shows: a title, a task line and the buttons that end
// it; the state machine's touch transitions decide where each button leads.
struct GameplayTask {
  struct Button {
    std::string id;
    std::string text;
    glm::vec4 colour{1.f};
  };
  std::string title;
  std::string task;
  std::vector<Button> buttons;
};

class ShellContent {
 public:
  static constexpr const char* kAssetPath = "shell/shell_flow.json";  // under the assets folder

  ShellContent();
  ShellContent(const ShellContent&) = delete;  // the factories point back at this object
  ShellContent& operator=(const ShellContent&) = delete;
  // The level scenes the app can build; when set, a level naming another is a fault.
  std::vector<std::string> levelScenes;
  void Load(const std::string& file);
  // `document` is the parsed contents of `file` (named in messages).
  void Load(const nlohmann::json& document, const std::string& file);

  plat::PublisherContent publisher;
  plat::State* idleState = nullptr;
  plat::State* menuState = nullptr;
  plat::State* shopState = nullptr;
  plat::LevelCollection* splashLevels = nullptr;
  plat::IntDataValue* money = nullptr;  // shown by the wallet layer
  std::vector<plat::GalleryItem> shopItems;
  GameplayTask gameplay;

 private:
  void RegisterFactories();
};
