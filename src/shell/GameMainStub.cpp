// Temporary until the window shell lands.
int GameMain() { return 0; }
