/*
 * Turns the store's last fault into one stop-icon warning through the program's kit and reports
 * whether one was shown. It also keeps the shared data-type error text.
 */
#include "library/storefault.h"

namespace vantrel {

bool tellstorefault(Program& program, const WordStore& store) {
    Kit& kit = program.kit();
    switch (store.fault()) {
    case StoreFault::none:
        // No fault: nothing is shown and the caller goes on.
        return false;
    case StoreFault::damaged:
        kit.message("数据库已损坏或不是词库文件，无法使用。程序没有改动这个文件。"_t, "警告"_t,
                    Buttons::ok, Icon::stop);
        return true;
    case StoreFault::locked:
        kit.message("数据库正被其他程序使用，请稍后再试。"_t, "警告"_t, Buttons::ok, Icon::stop);
        return true;
    case StoreFault::noaccessdriver:
#ifdef _WIN64
        // Every Windows carries the 32-bit Access driver, which only a 32-bit program reaches.
        kit.message(
            "数据库是Access文件，本机没有安装64位的Access驱动程序，无法使用。程序没有改动这个"
            "文件。\n32位版 Vantrel（vantrel-3.0.0-win32）在所有Windows上都能打开Access"
            "词库，请改用它。"_t,
            "警告"_t, Buttons::ok, Icon::stop);
#else
        kit.message(
            "数据库是Access文件，本机没有安装Access驱动程序，无法使用。程序没有改动这个文件。"_t,
            "警告"_t, Buttons::ok, Icon::stop);
#endif
        return true;
    }
    // Reached only for a fault value outside the cases above, which counts as no fault.
    return false;
}

const Text& wordnottext() {
    return "数据类型错误：词语 列的值不是文本。"_t;
}

} // namespace vantrel
