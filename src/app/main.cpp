// Program entry: hands over to the window shell.
#include <malloc.h>

int GameMain();

int main() {
    // Large blocks (decoded pictures, their copies in the graphics driver, file blocks) get pages
    // of their own, which go back to the system when the block is freed. By default the C
    // library raises this threshold to the size of the first large block freed, and from then on
    // takes such blocks from the heap of the thread that asks: pictures are decoded on the mode
    // threads, which come and go with every screen, and a heap keeps freed space below a block
    // still in use, so the resident size crept up by one or two megabytes on every title -> round
    // -> title trip. A fixed threshold keeps it flat.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    return GameMain();
}
