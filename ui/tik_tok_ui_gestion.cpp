/*
 * Runs a mock stream overlay from the game's start and end events. A start launches the neutral
 * chatter routine when the settings allow it, and an end stops it and may launch a burst of good
 * comments with the like effect. Both comment routines pass through SpawnAComment, which shifts
 * the older lines, adds one and trims the list. The like effect raises nbLikes frame by frame and
 * redraws the counter through ShowLikes.
 */
#include "ui/tik_tok_ui_gestion.h"

#include <charconv>

#include "platform/core/clock.h"
#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/gui/label.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_image.h"
#include "platform/render/particle_system.h"
#include "sdk/events/game_manager.h"
#include "sdk/services/game_settings.h"
#include "ui/label_writer.h"

namespace Quenvo {
namespace {

// Entry `index` of a kind's texts, starting over after the last; an empty list says nothing.
const std::string& NextText(const std::vector<std::string>& texts, std::int32_t& index) {
  static const std::string kNothing;
  if (texts.empty()) return kNothing;
  // The caller advances the index after use, so the wrap happens here on the next call: with three
  // texts, index 3 becomes 0.
  if (index < 0 || static_cast<std::size_t>(index) >= texts.size()) index = 0;
  return texts[static_cast<std::size_t>(index)];
}

void Play(plat::ParticleSystem* particles) {
  if (particles) particles->Play();
}

}  // namespace

void TikTokUIGestion::Awake() { Instance = this; }

// Missing settings count as switched off, here and in Chatter.
bool TikTokUIGestion::Shown() const { return gameSettings && gameSettings->showTikTokUI; }
bool TikTokUIGestion::Chatter() const { return gameSettings && gameSettings->neutralCommentInContinue; }

void TikTokUIGestion::Start() {
  GameManager::OnGameStart.Subscribe(this, &TikTokUIGestion::GameManager_OnGameStart);
  GameManager::OnGameEnd.Subscribe(this, &TikTokUIGestion::GameManager_OnGameEnd);
  subscribed_ = true;
  ShowLikes();
  node().SetActive(Shown());
}

// The overlay's handlers would otherwise outlive it.
void TikTokUIGestion::OnDestroy() {
  if (subscribed_) {
    GameManager::OnGameStart.Unsubscribe(this);
    GameManager::OnGameEnd.Unsubscribe(this);
    subscribed_ = false;
  }
  // A newer overlay may have taken Instance already, and destroying the older one must not clear
  // it.
  if (Instance == this) Instance = nullptr;
}

void TikTokUIGestion::ShowLikes() {
  if (!likeText) return;
  if (nbLikes <= kPlainLikesUpTo) {
    LabelWriter::Integer(likeText, nbLikes);
    return;
  }
  char buffer[16];
  // The division drops the remainder, so 12999 reads "12K". One byte of the buffer is held back
  // for the 'K'.
  auto end = std::to_chars(buffer, buffer + sizeof buffer - 1, nbLikes / 1000).ptr;
  *end++ = 'K';
  likeText->SetText(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

void TikTokUIGestion::GameManager_OnGameStart() {
  if (Chatter()) infiniteTalk = StartRoutine(ITalk());
}

void TikTokUIGestion::GameManager_OnGameEnd(bool victory) {
  if (victory && playCommentAndLikeOnVictory) SpawnComments(CommentType::Good);
  if (Chatter()) StopRoutine(infiniteTalk);
}

void TikTokUIGestion::SpawnComments(CommentType type) {
  if (!Shown()) return;
  if (type == CommentType::Bad) Play(laughParticles);
  if (type == CommentType::Good) {
    Play(heartStream);
    // The heart is coloured and the big heart played only for the first good burst, as perfectDone
    // is not reset here. The stream and the likes run for each one.
    if (!perfectDone) {
      if (heart) heart->color = setHeartColor;
      Play(bigHeart);
    }
    perfectDone = true;
    StartRoutine(IAddLikeEffect());
  }
  StartRoutine(ISpawnComments(type));
}

void TikTokUIGestion::AddLikes(int, float) {
  Play(heartStream);
  StartRoutine(IAddLikeEffect());
}

plat::Routine TikTokUIGestion::ISpawnComments(CommentType type) {
  // A negative count spawns nothing rather than counting down for ever.
  for (std::int32_t n = type == CommentType::Good ? timesPerfectComment : timesBadComment; n > 0; --n) {
    SpawnAComment(type);
    // The minimum is doubled, so the defaults wait between 1 and 1.5 seconds. The wait also
    // follows the last comment.
    co_await plat::WaitForSeconds(plat::Random::Range(2.f * minTimeBetweenComment, maxTimeBetweenComment));
  }
}

plat::Routine TikTokUIGestion::ITalk() {
  for (;;) {
    // The defaults give 1 to 6 seconds. The wait comes first, so no line appears at the moment the
    // run starts.
    co_await plat::WaitForSeconds(plat::Random::Range(2.f * minTimeBetweenComment, 4.f * maxTimeBetweenComment));
    SpawnAComment(CommentType::Neutral);
  }
}

void TikTokUIGestion::SpawnAComment(CommentType type) {
  // Earlier lines move by one spacing before the new one joins the list, so the new one keeps the
  // spawn position. At -140 they move down.
  for (plat::Node* earlier : comments) {
    auto* rect = earlier->GetComponent<plat::RectTransform>();
    if (rect) rect->SetAnchoredPosition(rect->anchoredPosition() + glm::vec2(0.f, spaceBetweenComment));
  }
  plat::Node* line = plat::Instantiate(commentTemplate, spawnPlace);
  if (!line) return;
  if (spawnPlace) line->SetPosition(spawnPlace->position());
  line->SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  comments.push_back(line);
  // The list grows by one per call, so dropping a single line keeps the limit. Its pointer leaves
  // the list as well, or the loop above would touch a destroyed node next time.
  if (comments.size() > kMaxComments) {
    scene().Destroy(comments.front());
    comments.erase(comments.begin());
  }

  const int viewer = plat::Random::Range(0, static_cast<int>(profilNames.size()));
  static const std::string kNoName;
  // The bounds checks give an empty name when there are no names, and a null picture when the
  // picture list is shorter than the name list.
  const std::string& name =
      static_cast<std::size_t>(viewer) < profilNames.size() ? profilNames[static_cast<std::size_t>(viewer)] : kNoName;
  const plat::UITexturePtr picture =
      static_cast<std::size_t>(viewer) < profilPics.size() ? profilPics[static_cast<std::size_t>(viewer)] : nullptr;

  // Each kind has its own list and its own index, so a burst of good lines does not disturb the
  // place reached in the neutral ones. Neutral is the default.
  std::int32_t* index = &indexTalk;
  const std::vector<std::string>* texts = &messageContentTalk;
  if (type == CommentType::Bad) {
    index = &indexBad;
    texts = &messageContentBad;
  } else if (type == CommentType::Good) {
    index = &indexPerfect;
    texts = &messageContentPerfect;
  }
  const std::string& text = NextText(*texts, *index);
  if (auto* comment = line->GetComponent<Comment>()) comment->SetComment(name, picture, text);
  ++*index;
}

plat::Routine TikTokUIGestion::IAddLikeEffect() {
  for (float elapsed = 0.f; elapsed < timeToAddLike;) {
    const float dt = plat::Time::deltaTime();
    // The cast drops fractions: at 10000 a second, a frame of 0.016 s adds 160, and a frame worth
    // less than one like adds none. Effects that overlap each add their own share.
    nbLikes += static_cast<std::int32_t>(dt * static_cast<float>(addLike));
    ShowLikes();
    elapsed += dt;
    co_await plat::NextFrame();
  }
}

}  // namespace Quenvo
