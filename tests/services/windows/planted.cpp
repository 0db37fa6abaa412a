// A library that says where it was loaded from: planted in the current folder, it must never
// be loaded in place of the program's own.
extern "C" __declspec(dllexport) int planted() {
    return 1;
}
