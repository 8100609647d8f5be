#pragma once
// The consent step of the ad service, on a child object of the manager: it forwards to the
// network's consent component, so the manager never talks to consent forms itself.
#include <functional>
#include <string>

#include "ads/ad_network.h"
#include "platform/core/behaviour.h"

namespace kt {

class ConsentController : public Behaviour {
  KT_BEHAVIOUR(ConsentController)
 public:
  void attach(ConsentSource* source) { source_ = source; }

  // `done` gets the error text, empty on success.
  void GatherConsent(std::function<void(const std::string& error)> done);
  bool CanRequestAds() const { return source_ && source_->CanRequestAds(); }
  void ShowPrivacyOptionsForm(std::function<void(const std::string& error)> done);

 private:
  ConsentSource* source_ = nullptr;
};

}  // namespace kt
