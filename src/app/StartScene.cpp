/*
 * Builds the start scene, creating the surviving services before the screen.
 */
#include "app/StartScene.h"

#include "app/Services.h"
#include "screens/start/StartLayout.h"

void BuildStartScene() {
    BuildSurvivingServices();
    BuildStartScreen();
}
