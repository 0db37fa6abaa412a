// A skin engine that draws nothing, for the session test of a program built without its own
// engine: the program finds it beside itself and goes on as with the real one.
#include "services/skinentry.h"

extern "C" __declspec(dllexport) int SKINENTRY_CALL
    SkinH_AttachRes(const void*, int, const char*, int, int, int) {
    return 0;
}
