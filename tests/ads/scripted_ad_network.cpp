/*
 * Plays the part of an ad network whose answers the test dictates. A load is recorded, takes its
 * answer from the queue for its format or from the usual one, and reports through later, so
 * callbacks never run inside the call that caused them. A shown ad occupies the single on-screen
 * slot, and grantReward and closeShown act on whatever is in that slot. Ads and banners stay in
 * the network's lists, where tests can inspect them after the game has let go.
 */
#include "tests/ads/scripted_ad_network.h"

namespace kt::test {

namespace {
// Joins the interface the game calls with the record the test reads. Sharing itself lets a posted
// event keep the ad alive until it is raised.
template <class Base>
class ScriptedAd : public Base, public ScriptedFullScreen, public std::enable_shared_from_this<ScriptedAd<Base>> {
 public:
  explicit ScriptedAd(ScriptedAdNetwork& n) : net(&n) {}
  FullScreenAd& ad() override { return *this; }
  // An ad is good for one show, and a show that fails uses it up too, because present counts
  // before it looks at showError.
  bool CanShowAd() const override { return !destroyed && shows == 0; }
  std::string GetResponseInfo() const override { return "scripted response for " + unit; }
  void Destroy() override { destroyed = true; }
  void present(std::function<void(Reward)> e) {
    ++shows;
    earned = std::move(e);
    auto self = this->shared_from_this();
    if (!net->showError.empty()) {
      // Copied now, so a test may change showError before the event is raised. The failed ad never
      // takes the on-screen slot.
      std::string err = net->showError;
      net->later([self, err] { self->events.OnAdFullScreenContentFailed.raise(AdError{err}); });
      return;
    }
    // The slot is filled at once but the opened event comes a frame later, so onScreen can be set
    // before the game hears of it.
    net->shown(self);
    net->later([self] {
      self->events.OnAdFullScreenContentOpened.raise();
      self->events.OnAdImpressionRecorded.raise();
    });
  }
  ScriptedAdNetwork* net;
};

struct Interstitial : ScriptedAd<InterstitialAd> {
  using ScriptedAd::ScriptedAd;
  void Show() override { present(nullptr); }
};
struct Rewarded : ScriptedAd<RewardedAd> {
  using ScriptedAd::ScriptedAd;
  void Show(std::function<void(Reward)> e) override { present(std::move(e)); }
};
struct AppOpen : ScriptedAd<AppOpenAd> {
  using ScriptedAd::ScriptedAd;
  void Show() override { present(nullptr); }
};

// Answers one load. The ad joins net.ads right away, before the caller learns of it. For Neither,
// ad stays null and done receives two nulls, neither an ad nor an error.
template <class Ad, class Done>
void answerWith(ScriptedAdNetwork& net, const LoadAnswer& a, const std::string& unit, Done done) {
  std::shared_ptr<Ad> ad;
  if (a.kind == LoadAnswer::Kind::Ad) {
    ad = std::make_shared<Ad>(net);
    ad->unit = unit;
    net.ads.push_back(ad);
  }
  net.later([a, ad, done] {
    if (a.kind == LoadAnswer::Kind::Error) {
      // The error lives on the stack, so its pointer is good only during the call to done.
      AdError e{a.error};
      done(nullptr, &e);
    } else {
      done(ad, nullptr);
    }
  });
}
}  // namespace

// Error texts are copied when the call is made, and an empty one reaches the callback as null,
// meaning success. CanRequestAds reads the network's flag live instead.
class ScriptedAdNetwork::Consent : public ConsentSource {
 public:
  explicit Consent(ScriptedAdNetwork& n) : net(n) {}
  void GatherConsent(std::function<void(const AdError*)> done) override {
    ++net.gatherCalls;
    std::string err = net.gatherError;
    net.later([done, err] {
      AdError e{err};
      done(err.empty() ? nullptr : &e);
    });
  }
  bool CanRequestAds() const override { return net.canRequestAds; }
  void ShowPrivacyOptionsForm(std::function<void(const AdError*)> done) override {
    ++net.privacyForms;
    std::string err = net.privacyError;
    net.later([done, err] {
      AdError e{err};
      done(err.empty() ? nullptr : &e);
    });
  }
  ScriptedAdNetwork& net;
};

ScriptedAdNetwork::ScriptedAdNetwork() : consent_(std::make_unique<Consent>(*this)) {
  // One adapter that is ready and one that is not, so a test meets both states by default.
  status["ScriptedAdapter"] = {AdapterStatus::State::Ready, "ready"};
  status["SleepyAdapter"] = {AdapterStatus::State::NotReady, "asleep"};
}

// Defined here because Consent is incomplete in the header and unique_ptr needs the whole type to
// delete it.
ScriptedAdNetwork::~ScriptedAdNetwork() = default;

ConsentSource& ScriptedAdNetwork::consent() { return *consent_; }

std::size_t ScriptedAdNetwork::loadCount(Format f) const {
  std::size_t n = 0;
  for (const auto& l : loads) n += l.format == f;
  return n;
}

ScriptedFullScreen* ScriptedAdNetwork::lastAd(Format f) const {
  // Searches from the newest back. Loads answered with Error or Neither leave nothing in ads, so
  // the result may belong to an earlier load than the last one.
  for (auto it = ads.rbegin(); it != ads.rend(); ++it) {
    FullScreenAd* a = &(*it)->ad();
    bool match = (f == Format::Interstitial && dynamic_cast<InterstitialAd*>(a)) ||
                 (f == Format::Rewarded && dynamic_cast<RewardedAd*>(a)) ||
                 (f == Format::AppOpen && dynamic_cast<AppOpenAd*>(a));
    if (match) return it->get();
  }
  return nullptr;
}

// Queued answers are used up in order, then the usual one repeats: with one failure queued and
// usual left at Ad, the first load fails and the later ones succeed.
LoadAnswer ScriptedAdNetwork::next(Format f) {
  auto& q = queued_[static_cast<std::size_t>(f)];
  if (q.empty()) return usual[static_cast<std::size_t>(f)];
  LoadAnswer a = q.front();
  q.pop_front();
  return a;
}

void ScriptedAdNetwork::Initialize(std::function<void(const InitializationStatus*)> done) {
  ++initCalls;
  bool fails = initFails;
  // A snapshot, so changes to status after the call do not reach this callback.
  InitializationStatus s = status;
  later([done, fails, s] { done(fails ? nullptr : &s); });
}

void ScriptedAdNetwork::LoadInterstitialAd(const std::string& unit, const AdRequest& r, LoadDone<InterstitialAd> done) {
  // Recorded before the answer is drawn, so loadCount counts attempts, failed ones included.
  loads.push_back({Format::Interstitial, unit, r});
  answerWith<Interstitial>(*this, next(Format::Interstitial), unit, std::move(done));
}

void ScriptedAdNetwork::LoadRewardedAd(const std::string& unit, const AdRequest& r, LoadDone<RewardedAd> done) {
  loads.push_back({Format::Rewarded, unit, r});
  answerWith<Rewarded>(*this, next(Format::Rewarded), unit, std::move(done));
}

void ScriptedAdNetwork::LoadAppOpenAd(const std::string& unit, ScreenOrientation o, const AdRequest& r,
                                      LoadDone<AppOpenAd> done) {
  loads.push_back({Format::AppOpen, unit, r, o});
  answerWith<AppOpen>(*this, next(Format::AppOpen), unit, std::move(done));
}

std::shared_ptr<BannerView> ScriptedAdNetwork::CreateBannerView(const std::string& unit, AdSize size,
                                                                 AdPosition position) {
  auto b = std::make_shared<ScriptedBanner>();
  b->unit = unit;
  b->size = size;
  b->position = position;
  // Copied at creation: a later change to bannerLoadError affects only banners made after it.
  b->loadError = bannerLoadError;
  b->net = this;
  banners.push_back(b);
  return b;
}

void ScriptedBanner::LoadAd(const AdRequest& r) {
  loads.push_back(r);
  std::string err = loadError;
  // The callback holds a bare pointer, so the banner has to stay in the network's banners list
  // until the next frame.
  net->later([this, err] {
    if (err.empty()) OnBannerAdLoaded.raise();
    else OnBannerAdLoadFailed.raise(AdError{err});
  });
}

void ScriptedAdNetwork::shown(std::shared_ptr<ScriptedFullScreen> ad) { onScreen_ = std::move(ad); }

void ScriptedAdNetwork::grantReward(double amount) {
  // The ad stays in the slot, so a reward has to be granted before closeShown empties it;
  // afterwards this does nothing.
  auto ad = onScreen_;
  if (!ad) return;
  later([ad, amount] {
    if (ad->earned) ad->earned(Reward{"coins", amount});
  });
}

void ScriptedAdNetwork::closeShown() {
  // Moving out empties the slot at once, while the closed event follows a frame later. A second
  // call finds null and raises nothing.
  auto ad = std::move(onScreen_);
  if (!ad) return;
  later([ad] { ad->ad().events.OnAdFullScreenContentClosed.raise(); });
}

}  // namespace kt::test
