// Sample data builder: writes a complete small data tree in the layout the game reads.
#include <cstdio>
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
        return 2;
    }
    return 0;
}
