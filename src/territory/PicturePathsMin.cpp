/*
 * Defines the two picture path buffers; the reset zero-fills both, emptying each path.
 */
#include "territory/PicturePathsMin.h"

#include <cstring>

char RewardPicture[RoundPicturePathSize] = {};
char FieldPicture[RoundPicturePathSize] = {};

void ResetPicturePathsMin() {
    std::memset(RewardPicture, 0, sizeof RewardPicture);
    std::memset(FieldPicture, 0, sizeof FieldPicture);
}
