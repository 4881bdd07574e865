// Entry point of the client.
#include <cstdio>

int main(int, char**) {
    std::puts("qinglan: the client's stages are not wired yet; run ./test.sh for what exists.");
    return 0;
}
