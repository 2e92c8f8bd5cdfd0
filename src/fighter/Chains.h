// Chain presses: a held or paired chain motion that the player prolongs and finishes by
// pressing attack buttons near the end of each motion (punch chain 301-303, kick chain
// 401-403), and carrying a grabbed opponent around with the stick.
#pragma once

void FChainPress();
void SChainPress();
void ChainPress(int side);
