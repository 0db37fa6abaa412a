#include "skinengine/win32/edges.h"

#include "skinengine/win32/paint.h"
#include "skinengine/win32/skinned.h"

namespace vantrel::skinengine {

namespace {

using DrawEdgeFunction = BOOL(WINAPI*)(HDC, LPRECT, UINT, UINT);

// The system's DrawEdge, and the program's import slot that now points at the skin's.
DrawEdgeFunction systemedge = nullptr;
void** hookedslot = nullptr;

// One line of a bevel: the top and left sides in one colour, the bottom and right in another.
struct Bevel {
    COLORREF topleft;
    COLORREF bottomright;
};

// The outer and inner bevel of an edge kind, as the skin draws them; false for none.
bool bevels(UINT edge, UINT flags, const Look& look, Bevel& outer, bool& hasouter, Bevel& inner,
            bool& hasinner) {
    hasouter = edge & BDR_OUTER;
    hasinner = edge & BDR_INNER;
    if (flags & BF_MONO) {
        outer = {look.darkshadow, look.darkshadow};
        inner = {look.face, look.face};
        return true;
    }
    if (flags & BF_FLAT) {
        outer = {look.shadow, look.shadow};
        inner = {look.face, look.face};
        return true;
    }
    // A raised and sunken bevel on the same line is no edge the system draws either.
    if ((edge & BDR_OUTER) == BDR_OUTER || (edge & BDR_INNER) == BDR_INNER) {
        return false;
    }
    outer = edge & BDR_RAISEDOUTER ? Bevel{look.light, look.darkshadow}
                                   : Bevel{look.shadow, look.light};
    inner = edge & BDR_RAISEDINNER ? Bevel{look.face, look.shadow}
                                   : Bevel{look.darkshadow, look.midlight};
    return true;
}

// Draws one bevel just inside the area on the sides asked for and moves the area inwards.
void bevel(HDC dc, RECT& area, const Bevel& colours, UINT flags) {
    if (flags & BF_TOP) {
        fill(dc, {area.left, area.top, area.right - 1, area.top + 1}, colours.topleft);
    }
    if (flags & BF_LEFT) {
        fill(dc, {area.left, area.top, area.left + 1, area.bottom - 1}, colours.topleft);
    }
    if (flags & BF_BOTTOM) {
        fill(dc, {area.left, area.bottom - 1, area.right, area.bottom}, colours.bottomright);
    }
    if (flags & BF_RIGHT) {
        fill(dc, {area.right - 1, area.top, area.right, area.bottom}, colours.bottomright);
    }
    area.left += flags & BF_LEFT ? 1 : 0;
    area.top += flags & BF_TOP ? 1 : 0;
    area.right -= flags & BF_RIGHT ? 1 : 0;
    area.bottom -= flags & BF_BOTTOM ? 1 : 0;
}

BOOL WINAPI skinnededge(HDC dc, LPRECT area, UINT edge, UINT flags) {
    const std::shared_ptr<const Look> look = currentlook();
    Bevel outer{};
    Bevel inner{};
    bool hasouter = false;
    bool hasinner = false;
    // Diagonals and soft edges stay the system's: the program draws none.
    if (!look || !area || !dc || (flags & (BF_DIAGONAL | BF_SOFT)) ||
        !bevels(edge, flags, *look, outer, hasouter, inner, hasinner)) {
        return systemedge(dc, area, edge, flags);
    }
    RECT inside = *area;
    if (hasouter) {
        bevel(dc, inside, outer, flags);
    }
    if (hasinner) {
        bevel(dc, inside, inner, flags);
    }
    if ((flags & BF_MIDDLE) && inside.left < inside.right && inside.top < inside.bottom) {
        fill(dc, inside, look->face);
    }
    if (flags & BF_ADJUST) {
        *area = inside;
    }
    return TRUE;
}

// The slot of a module's import table that holds a function's address, found by that address:
// it does not matter under which name or number the module imported it.
void** importslot(HMODULE module, const void* function) {
    auto* base = reinterpret_cast<BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    if (!module || dos->e_magic != IMAGE_DOS_SIGNATURE) {
        return nullptr;
    }
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    if (headers->Signature != IMAGE_NT_SIGNATURE) {
        return nullptr;
    }
    const IMAGE_DATA_DIRECTORY& imports =
        headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0) {
        return nullptr;
    }
    for (auto* library =
             reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         library->Name != 0; ++library) {
        for (auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
             slot->u1.Function != 0; ++slot) {
            if (reinterpret_cast<const void*>(slot->u1.Function) == function) {
                return reinterpret_cast<void**>(&slot->u1.Function);
            }
        }
    }
    return nullptr;
}

void writeslot(void** slot, void* function) {
    DWORD before = 0;
    if (VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &before)) {
        InterlockedExchangePointer(slot, function);
        VirtualProtect(slot, sizeof *slot, before, &before);
        FlushInstructionCache(GetCurrentProcess(), slot, sizeof *slot);
    }
}

} // namespace

void hookedges(HMODULE program) {
    if (hookedslot) {
        return;
    }
    systemedge = reinterpret_cast<DrawEdgeFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "DrawEdge")));
    if (!systemedge) {
        return;
    }
    if (void** slot = importslot(program, reinterpret_cast<const void*>(systemedge))) {
        writeslot(slot, reinterpret_cast<void*>(skinnededge));
        hookedslot = slot;
    }
}

void unhookedges() {
    if (hookedslot && *hookedslot == reinterpret_cast<void*>(skinnededge)) {
        writeslot(hookedslot, reinterpret_cast<void*>(systemedge));
    }
    hookedslot = nullptr;
}

} // namespace vantrel::skinengine
