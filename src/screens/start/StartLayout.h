// The start screen: the doll on her stage under the title, the start, social and guide buttons,
// and the loading panel.
#pragma once

void BuildStartScreen();
