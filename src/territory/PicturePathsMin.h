// The round's picture path buffers (the least of them, until the round code holds them).
// Outside the round the scene loaders use them as the request paths of the stage picture
// (RewardPicture) and of the event picture (FieldPicture).
#pragma once

constexpr int RoundPicturePathSize = 256;
extern char RewardPicture[RoundPicturePathSize];
extern char FieldPicture[RoundPicturePathSize];

void ResetPicturePathsMin();
