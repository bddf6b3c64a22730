#pragma once

// Names which atlas a sprite is looked up in.
enum class ResType : int { Icon = 0, Prop = 1 };
