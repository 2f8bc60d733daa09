/* Built with the 32-bit flags and run at configure time: it runs wherever the kernel can
   execute 32-bit x86 programs, and the build needs no emulator there. */
int main(void) {
    return sizeof(void*) == 4 ? 0 : 1;
}
