#pragma once
// Stands in for the coin warning of the town and the hub until those screens exist: it offers
// the rewarded video (or says there is none when ads are off) and adds 200 coins when the ad
// service raises its reward event, listening only while it is shown.
#include "platform/core/behaviour.h"

namespace kt::test {

class CoinWarningStandIn : public Behaviour {
  KT_BEHAVIOUR(CoinWarningStandIn)
 public:
  Handle<GameObject> coinsTxt, watchVideoBtn, noVideoTxt, rectanglePanel;
  int reward = 200;

  void WatchVideo();
  void OpenPanel();
  void ClosePanel();
  void onEnable() override;
  void onDisable() override;
  void start() override;
  void describe(Fields& f) override;

 private:
  void showCoins();
  int listener_ = 0;
};

// The stand-in scene "CoinWarning": the warning, a panel with the medium rectangle, and the
// ad test panel.
void buildCoinWarningScene(Scene& s);

}  // namespace kt::test
