// Scene 0, the start scene: the loading overlay and the privacy-policy question
// at launch, then the login screen with its e-mail login and registration
// panels and their error box. Roots: "LoginMenu", "LoginByEmailMenu",
// "RegiterByEmailMenu", "ErrorMenu", "LoadingMenu", "AcceptPrivacyPolicyMenu".
#pragma once

#include "platform/engine/Runtime.h"

void BuildStartScene(engine::Runtime& runtime);
