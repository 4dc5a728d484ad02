#include "PluginCall.h"

#if defined(_WIN32) && defined(__i386__)

#include <atomic>

// Both entry points share one body: the caller's declaration decides whether the result is
// taken from eax:edx or from st(0), and the body touches neither after the call.
__asm__(".text\n"
        ".globl _pmaCallWithStackOffsetInt\n"
        ".globl _pmaCallWithStackOffsetFloat\n"
        "_pmaCallWithStackOffsetInt:\n"
        "_pmaCallWithStackOffsetFloat:\n"
        "    pushl %ebp\n"
        "    movl %esp, %ebp\n"
        "    pushl %esi\n"
        "    pushl %edi\n"
        "    movl 16(%ebp), %ecx\n" // argBytes
        "    movl %esp, %edx\n"
        "    subl %ecx, %edx\n"
        "    subl $32, %edx\n"
        "    andl $-16, %edx\n"
        "    addl 20(%ebp), %edx\n" // the misalignment
        "    movl %edx, %esp\n"
        "    movl 12(%ebp), %esi\n" // args
        "    movl %esp, %edi\n"
        "    cld\n"
        "    rep movsb\n"
        "    call *8(%ebp)\n"
        "    leal -8(%ebp), %esp\n"
        "    popl %edi\n"
        "    popl %esi\n"
        "    popl %ebp\n"
        "    ret\n");

namespace PMA::detail
{

unsigned nextStackOffset()
{
    static std::atomic<unsigned> calls{0};
    return 4u * (1u + calls.fetch_add(1, std::memory_order_relaxed) % 3u);
}

} // namespace PMA::detail

#endif
