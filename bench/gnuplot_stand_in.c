/* A stand-in for gnuplot in the start-up benchmark: reads its standard
   input to the end and draws nothing, as the transcript tests' stand-in
   does, without the start of a shell. */
#include <unistd.h>

int main(void)
{
    char buf[4096];
    while (read(STDIN_FILENO, buf, sizeof buf) > 0) {
    }
    return 0;
}
