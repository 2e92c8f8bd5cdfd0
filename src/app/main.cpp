// Program entry: hands over to the window shell.
int GameMain();
int main() { return GameMain(); }
