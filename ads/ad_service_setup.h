#pragma once
#include <string>

namespace kt {

class Scene;
class GameObject;

// Where the privacy policy lives; a setting of the build.
inline constexpr const char* kPrivacyPolicyLink = "https://kidstown.example.org/privacy";

// Builds the ad service object with its toast (scene setup of the first scene).
GameObject& buildAdService(Scene& scene);

}  // namespace kt
