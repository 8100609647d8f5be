/*
 * Passes consent calls on to the attached source and turns its answer, an error pointer that may
 * be null, into a string.
 */
#include "ads/consent_controller.h"

namespace kt {

namespace {
constexpr const char* kNoConsentComponent = "no consent component";
}  // namespace

void ConsentController::GatherConsent(std::function<void(const std::string&)> done) {
  // Without a source the callback runs at once, inside this call, with an error text.
  if (!source_) {
    if (done) done(kNoConsentComponent);
    return;
  }
  source_->GatherConsent([done = std::move(done)](const AdError* e) {
    // An error without a message still needs some text, because an empty string means success.
    if (done) done(e ? (e->message.empty() ? std::string("unknown error") : e->message) : std::string());
  });
}

void ConsentController::ShowPrivacyOptionsForm(std::function<void(const std::string&)> done) {
  if (!source_) {
    if (done) done(kNoConsentComponent);
    return;
  }
  source_->ShowPrivacyOptionsForm([done = std::move(done)](const AdError* e) {
    if (done) done(e ? (e->message.empty() ? std::string("unknown error") : e->message) : std::string());
  });
}

}  // namespace kt
