#pragma once
// TikTokUIGestion: dresses the game up as a live video stream: a like counter,
// a stream of hearts and chat lines from invented viewers. Neutral chatter
// may run during a run; a win can bring a burst of enthusiastic lines, a big
// heart and a quick rise of the likes. Purely decorative: it only reads the
// game settings and listens to the game events.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/templates.h"
#include "platform/gui/ui_texture.h"
#include "ui/comment.h"

namespace plat {
class Label;
class Node;
class ParticleSystem;
class UIImage;
}  // namespace plat

namespace Quenvo {

class GameSettings;

class TikTokUIGestion : public plat::Component {
 public:
  // Likes above this read in thousands: 10001 shows as "10K".
  static constexpr std::int32_t kPlainLikesUpTo = 10000;
  // Chat lines kept on screen; older ones have scrolled out of sight and are let go.
  static constexpr std::size_t kMaxComments = 16;

  static inline thread_local TikTokUIGestion* Instance = nullptr;

  std::shared_ptr<const GameSettings> gameSettings;
  bool playCommentAndLikeOnVictory = false;
  plat::UIImage* heart = nullptr;
  plat::ParticleSystem* heartStream = nullptr;
  glm::vec4 setHeartColor{1.f, 0.f, 0.f, 1.f};
  plat::ParticleSystem* bigHeart = nullptr;  // optional
  plat::ParticleSystem* laughParticles = nullptr;
  plat::Label* likeText = nullptr;
  std::int32_t nbLikes = 30;
  std::int32_t addLike = 10000;  // per second while the like effect runs
  float timeToAddLike = 1.f;
  plat::Node* spawnPlace = nullptr;
  plat::TemplateRef commentTemplate;
  std::vector<std::string> profilNames;
  std::vector<plat::UITexturePtr> profilPics;  // entry i belongs to name i
  std::vector<std::string> messageContentTalk;
  std::vector<std::string> messageContentPerfect;
  std::vector<std::string> messageContentBad;
  std::int32_t timesPerfectComment = 6;
  std::int32_t timesBadComment = 3;
  float minTimeBetweenComment = 0.5f;
  float maxTimeBetweenComment = 1.5f;
  float spaceBetweenComment = -140.f;
  std::vector<plat::Node*> comments;  // oldest first
  std::int32_t indexTalk = 0;
  std::int32_t indexPerfect = 0;
  std::int32_t indexBad = 0;
  bool perfectDone = false;
  plat::RoutineHandle infiniteTalk;

  void SpawnComments(CommentType type);
  // Both arguments are ignored: the effect always adds addLike a second for timeToAddLike.
  void AddLikes(int number, float duration);
  void SpawnAComment(CommentType type);
  plat::Routine ISpawnComments(CommentType type);
  plat::Routine ITalk();
  plat::Routine IAddLikeEffect();

  void GameManager_OnGameStart();
  void GameManager_OnGameEnd(bool victory);

  // The like counter's text for a count: plain up to 10000, then thousands and "K".
  void ShowLikes();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool Shown() const;
  bool Chatter() const;
  bool subscribed_ = false;
};

}  // namespace Quenvo
