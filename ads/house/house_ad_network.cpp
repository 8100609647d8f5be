/*
 * Serves ads drawn by the game itself: loads, consent requests and initialisation are answered
 * through the main-thread queue, and showing a full-screen ad puts a card on the canvas. A load
 * hands over a new ad with its story already picked; showing it builds the card, counts the screen
 * as covered and queues the events, and finishing, destroying or dropping it takes the card away.
 * Ads and banners hold a plain pointer to the network, so they check the weak `alive_` flag before
 * using it. Stories come in turn from one counter that all formats share.
 */
#include "ads/house/house_ad_network.h"

#include "ads/house/house_ad_card.h"
#include "ads/house/house_ad_views.h"
#include "platform/core/engine.h"

namespace kt::house {

namespace {
constexpr const char* kOwnUnitPrefix = "house/";
constexpr const char* kTestUnitPrefix = "test/";
constexpr const char* kAdapterName = "HouseAds";
constexpr const char* kRewardType = "coins";

// Searching backwards from position 0 can match only at the very start, so "house/test/a" is no
// test unit.
bool isTestUnit(const std::string& unit) { return unit.rfind(kTestUnitPrefix, 0) == 0; }

// One full-screen house ad of any format. It lives while the ad service or a queued event
// holds it; the network may be gone by then, which `alive` tells.
template <class Base>
class HouseAd : public Base, public std::enable_shared_from_this<HouseAd<Base>> {
 public:
  HouseAd(HouseAdNetwork& net, std::weak_ptr<bool> alive, std::string unit, int story, bool rewarded)
      : net_(&net), alive_(std::move(alive)), unit_(std::move(unit)), story_(story), rewarded_(rewarded) {}
  // An ad dropped without `Destroy` still takes its card off the screen, so whoever shows an ad
  // must hold on to it while it is up.
  ~HouseAd() override { takeDown(); }

  // An ad shows once: `shown_` is never cleared, so showing again needs a new load.
  bool CanShowAd() const override { return !shown_ && !destroyed_ && !alive_.expired(); }
  std::string GetResponseInfo() const override {
    return std::string("house ad \"") + storyAt(story_).line + "\" for " + unit_;
  }
  void Destroy() override {
    destroyed_ = true;
    takeDown();
  }

 protected:
  void present(std::function<void(Reward)> earned) {
    auto self = this->shared_from_this();
    GameObject* canvas = alive_.expired() ? nullptr : net_->canvas();
    // Failing here leaves `shown_` as it was, so an ad refused for want of a canvas can still be
    // shown later. The event goes through the queue like the others; with the network gone it is
    // dropped.
    if (!CanShowAd() || !canvas) {
      std::string why = shown_ ? "the ad was already shown" : (destroyed_ ? "the ad was destroyed" : "nowhere to draw");
      later([self, why] { self->events.OnAdFullScreenContentFailed.raise(AdError{why}); });
      return;
    }
    shown_ = true;
    const HouseAdLook& look = net_->look();
    CardSetup setup;
    setup.rewarded = rewarded_;
    setup.test = isTestUnit(unit_);
    setup.story = storyAt(story_);
    setup.closeAfter = rewarded_ ? look.rewardedCloseAfter : look.closeAfter;
    setup.playSeconds = look.rewardedSeconds;
    setup.reward = look.rewardAmount;
    HouseAdCard& card = buildCard(*canvas, setup, look);
    card_ = &card.gameObject();
    // The card holds the ad weakly. With a strong reference the card would keep its ad alive, and
    // dropping the ad would no longer take the card down.
    std::weak_ptr<HouseAd> weak = self;
    double amount = look.rewardAmount;
    card.onClicked = [weak] {
      if (auto ad = weak.lock()) ad->later([ad] { ad->events.OnAdClicked.raise(); });
    };
    card.onFinished = [weak, earned, amount](bool got) {
      auto ad = weak.lock();
      if (!ad) return;
      // The card goes before anything is reported, so listeners find the screen already free.
      // Reward and closing share one queued call, which fixes their order: reward first. Without a
      // reward earned, or with no `earned` given as for an interstitial, only the closing is
      // raised.
      ad->takeDown();
      ad->later([ad, earned, got, amount] {
        if (got && earned) earned(Reward{kRewardType, amount});
        ad->events.OnAdFullScreenContentClosed.raise();
      });
    };
    net_->coverScreen();
    covering_ = true;
    // The strong `self` keeps the ad until both events are out, even if its owner lets go of it in
    // the same frame.
    later([self] {
      self->events.OnAdFullScreenContentOpened.raise();
      self->events.OnAdImpressionRecorded.raise();
    });
  }

 private:
  void later(std::function<void()> fn) {
    if (!alive_.expired()) net_->runOnMainThread(std::move(fn));
  }
  // May run several times for one ad: at the card's end, from `Destroy` and from the destructor.
  // Clearing `card_` and `covering_` makes the later calls do nothing, so each covering is undone
  // once. With the network gone there is no count left to lower.
  void takeDown() {
    if (alive_.expired()) return;
    if (GameObject* c = card_.get()) c->scene().remove(*c);
    card_ = nullptr;
    if (covering_) net_->uncoverScreen();
    covering_ = false;
  }

  HouseAdNetwork* net_;
  std::weak_ptr<bool> alive_;
  std::string unit_;
  int story_;
  bool rewarded_;
  bool shown_ = false, destroyed_ = false, covering_ = false;
  Handle<GameObject> card_;
};

class HouseInterstitial : public HouseAd<InterstitialAd> {
 public:
  using HouseAd::HouseAd;
  void Show() override { present(nullptr); }
};

class HouseRewarded : public HouseAd<RewardedAd> {
 public:
  using HouseAd::HouseAd;
  void Show(std::function<void(Reward)> earned) override { present(std::move(earned)); }
};

// Looks and waits like an interstitial; only the type handed to the caller differs.
class HouseAppOpen : public HouseAd<AppOpenAd> {
 public:
  using HouseAd::HouseAd;
  void Show() override { present(nullptr); }
};

// A banner strip or medium rectangle, drawn once its load answers.
class HouseBanner : public BannerView, public std::enable_shared_from_this<HouseBanner> {
 public:
  HouseBanner(HouseAdNetwork& net, std::weak_ptr<bool> alive, std::string unit, AdSize size, AdPosition pos)
      : net_(&net), alive_(std::move(alive)), unit_(std::move(unit)), size_(size), pos_(pos) {}

  void LoadAd(const AdRequest&) override {
    if (alive_.expired() || destroyed_) return;
    std::weak_ptr<HouseBanner> weak = shared_from_this();
    // A banner dropped before the answer is simply forgotten, as the queue holds it weakly. The
    // flags are checked again because `Destroy` may have come in between.
    net_->runOnMainThread([weak] {
      auto self = weak.lock();
      if (self && !self->destroyed_ && !self->alive_.expired()) self->answer();
    });
  }
  void Show() override {
    hidden_ = false;
    if (GameObject* v = view_.get()) v->setActive(true);
  }
  void Hide() override {
    // Remembered even without a view, so hiding a banner before its load answers also holds for
    // the view built then.
    hidden_ = true;
    if (GameObject* v = view_.get()) v->setActive(false);
  }
  void Destroy() override {
    destroyed_ = true;
    if (GameObject* v = view_.get(); v && !alive_.expired()) v->scene().remove(*v);
    view_ = nullptr;
  }

 private:
  // Runs from the queue already, so it raises its events directly.
  void answer() {
    GameObject* canvas = net_->canvas();
    if (!HouseAdNetwork::serves(unit_) || !canvas) {
      std::string why = canvas ? "no house ad for unit '" + unit_ + "'" : "nowhere to draw";
      OnBannerAdLoadFailed.raise(AdError{why});
      return;
    }
    // A new load replaces the view; one that failed above leaves the old view up.
    if (GameObject* old = view_.get()) old->scene().remove(*old);
    const Story& story = storyAt(net_->nextStory());
    GameObject& v = buildBannerView(*canvas, size_, pos_, story, isTestUnit(unit_), net_->look());
    v.setActive(!hidden_);
    view_ = &v;
    OnBannerAdLoaded.raise();
    // A banner loaded while hidden has not been seen, so it counts no impression.
    if (!hidden_) OnAdImpressionRecorded.raise();
  }

  HouseAdNetwork* net_;
  std::weak_ptr<bool> alive_;
  std::string unit_;
  AdSize size_;
  AdPosition pos_;
  bool hidden_ = false, destroyed_ = false;
  Handle<GameObject> view_;
};
}  // namespace

// Nothing to ask: every request is non-personalised and child-directed.
class HouseAdNetwork::Consent : public ConsentSource {
 public:
  explicit Consent(HouseAdNetwork& net) : net_(net) {}
  void GatherConsent(std::function<void(const AdError*)> done) override {
    net_.runOnMainThread([done] { done(nullptr); });
  }
  bool CanRequestAds() const override { return true; }
  void ShowPrivacyOptionsForm(std::function<void(const AdError*)> done) override {
    net_.runOnMainThread([done] { done(nullptr); });
  }

 private:
  HouseAdNetwork& net_;
};

HouseAdNetwork::HouseAdNetwork(GameObject& canvas, HouseAdLook look)
    : canvas_(&canvas), look_(look), consent_(std::make_unique<Consent>(*this)) {
  // The relay belongs to the canvas, which can outlast the network; the weak flag tells it when
  // `network` may no longer be used.
  auto& relay = canvas.add<AppStateRelay>();
  relay.network = this;
  relay.alive = alive_;
}

void AppStateRelay::onApplicationPause(bool paused) {
  if (!alive.expired()) network->appStateChanged.raise(paused ? AppState::Background : AppState::Foreground);
}

HouseAdNetwork::~HouseAdNetwork() {
  // This is the one strong reference, so every weak copy expires here. From now on no ad uncovers
  // the screen, which is why the time scale is put back below.
  alive_.reset();
  if (covering_ > 0)
    if (Engine* e = engine()) e->setTimeScale(scaleBefore_);
}

ConsentSource& HouseAdNetwork::consent() { return *consent_; }

float HouseAdNetwork::bannerBand(AdSize size) const {
  // With the default look a banner takes 72 + 2 * 8 = 88 units and a medium rectangle 300 + 16 =
  // 316.
  float h = size.kind == AdSize::Kind::AnchoredAdaptive ? look_.adaptiveBannerHeight : look_.bannerSize.y;
  if (size.kind == AdSize::Kind::MediumRectangle) h = look_.rectangleSize.y;
  return h + 2 * look_.bannerGap;  // the gap from the edge, and as much again before the screen
}

GameObject* HouseAdNetwork::canvas() const {
  // A canvas marked as removed counts as none, so loads and shows fail instead of drawing on it.
  GameObject* c = canvas_.get();
  return c && !c->isRemoved() ? c : nullptr;
}

Engine* HouseAdNetwork::engine() const {
  GameObject* c = canvas_.get();
  return c ? &c->scene().engine() : nullptr;
}

void HouseAdNetwork::coverScreen() {
  // Only the first covering saves the scale. A second would save the 0 set by the first, and the
  // game would stay frozen after both had gone.
  if (covering_++ > 0 || !pauseDuringAds_) return;
  if (Engine* e = engine()) {
    scaleBefore_ = e->timeScale();
    e->setTimeScale(0);
  }
}

void HouseAdNetwork::uncoverScreen() {
  // A count of 0 is left alone, so a surplus call cannot take it below zero.
  if (covering_ == 0 || --covering_ > 0 || !pauseDuringAds_) return;
  if (Engine* e = engine()) e->setTimeScale(scaleBefore_);
}

int HouseAdNetwork::nextStory() {
  Engine* e = engine();
  const int n = static_cast<int>(kStories.size());
  // Goes round the table once at most, moving the turn past each story it tries. With the turn at
  // 6, story 6 not in the build and story 7 in it, this returns 7 and the turn wraps to 0.
  for (int tried = 0; tried < n; ++tried) {
    int s = story_;
    story_ = (story_ + 1) % n;
    if (e && e->scenes().find(storyAt(s).scene)) return s;
  }
  return n;  // none of the games is in this build: the app itself
}

bool HouseAdNetwork::serves(const std::string& unit) {
  // The length test turns away a bare "house/", which is six characters with no name after it.
  return unit.size() > 6 && (unit.rfind(kOwnUnitPrefix, 0) == 0 || isTestUnit(unit));
}

void HouseAdNetwork::Initialize(std::function<void(const InitializationStatus*)> done) {
  runOnMainThread([done] {
    // Lives only for this call, so `done` must copy what it wants to keep.
    InitializationStatus status;
    status[kAdapterName] = {AdapterStatus::State::Ready, "cards drawn by the game"};
    done(&status);
  });
}

namespace {
template <class Ad, class Done>
void answerLoad(HouseAdNetwork& net, const std::weak_ptr<bool>& alive, const std::string& unit, bool rewarded,
                Done done) {
  net.runOnMainThread([&net, alive, unit, rewarded, done] {
    // The flag comes first, since `net` is only a reference. Unit and canvas are checked when the
    // answer runs, and the story is picked last, so a failed load uses up no turn. The errors are
    // locals: their pointers hold only during `done`.
    if (alive.expired()) return;
    if (!HouseAdNetwork::serves(unit)) {
      AdError e{"no house ad for unit '" + unit + "'"};
      done(nullptr, &e);
      return;
    }
    if (!net.canvas()) {
      AdError e{"nowhere to draw"};
      done(nullptr, &e);
      return;
    }
    done(std::make_shared<Ad>(net, alive, unit, net.nextStory(), rewarded), nullptr);
  });
}
}  // namespace

void HouseAdNetwork::LoadInterstitialAd(const std::string& unit, const AdRequest&, LoadDone<InterstitialAd> done) {
  answerLoad<HouseInterstitial>(*this, alive_, unit, false, std::move(done));
}

void HouseAdNetwork::LoadRewardedAd(const std::string& unit, const AdRequest&, LoadDone<RewardedAd> done) {
  answerLoad<HouseRewarded>(*this, alive_, unit, true, std::move(done));
}

void HouseAdNetwork::LoadAppOpenAd(const std::string& unit, ScreenOrientation, const AdRequest&,
                                   LoadDone<AppOpenAd> done) {
  answerLoad<HouseAppOpen>(*this, alive_, unit, false, std::move(done));
}

std::shared_ptr<BannerView> HouseAdNetwork::CreateBannerView(const std::string& unit, AdSize size, AdPosition position) {
  // The unit is not checked here; one that is not served shows up as a failed load.
  return std::make_shared<HouseBanner>(*this, alive_, unit, size, position);
}

}  // namespace kt::house
