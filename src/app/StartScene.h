// The first scene: the start screen.
#pragma once

void BuildStartScene();
