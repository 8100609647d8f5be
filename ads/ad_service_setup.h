#pragma once
#include <memory>
#include <string>

#include "ads/ad_network.h"

namespace kt {

class Scene;
class GameObject;

// Where the privacy policy lives; a setting of the build.
inline constexpr const char* kPrivacyPolicyLink = "https://kidstown.example.org/privacy";

// Builds the ad service object: the manager with its settings, its consent controller, the
// toast, and the canvas of the house ads. Without a `network`, the house-ad network serves.
GameObject& buildAdService(Scene& scene, std::unique_ptr<AdNetwork> network = nullptr);

}  // namespace kt
