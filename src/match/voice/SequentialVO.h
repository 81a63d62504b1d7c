// SequentialVO: one survival voice line and the number of enemies left at which it plays.
#pragma once
#include "platform/engine/Audio.h"

namespace ft {

struct SequentialVO {
    AudioClipRef clip;
    int voValue = 0;
};

}  // namespace ft
