/*
 * Builds DPI-scaled state images for a list view with ticks. It draws the system's flat tick box,
 * empty and then ticked, into two bitmaps and hands the list the new image list.
 */
#include "kit/win32/tickimages.h"

#include "kit/win32/dpi.h"

#include <commctrl.h>

namespace vantrel::win32 {

void settickimages(HWND list, int dpi) {
    const int side = scaled(16, dpi);
    const int box = scaled(13, dpi);
    HIMAGELIST images = ImageList_Create(side, side, ILC_COLOR32, 2, 0);
    HDC screen = GetDC(list);
    HDC drawing = CreateCompatibleDC(screen);
    for (const UINT state : {DFCS_BUTTONCHECK, DFCS_BUTTONCHECK | DFCS_CHECKED}) {
        HBITMAP image = CreateCompatibleBitmap(screen, side, side);
        HGDIOBJ was = SelectObject(drawing, image);
        RECT all{0, 0, side, side};
        FillRect(drawing, &all, GetSysColorBrush(COLOR_WINDOW));
        // Centres the box in the image: a side of 24 and a box of 20 give an edge of 2.
        const int edge = (side - box) / 2;
        RECT at{edge, edge, edge + box, edge + box};
        DrawFrameControl(drawing, &at, DFC_BUTTON, state | DFCS_FLAT);
        SelectObject(drawing, was);
        // The image is added after it is selected out of the drawing DC; the list copies it, so it
        // is deleted right away.
        ImageList_Add(images, image, nullptr);
        DeleteObject(image);
    }
    DeleteDC(drawing);
    ReleaseDC(list, screen);
    // The list gives back the images it had and no longer owns them.
    if (HIMAGELIST old = ListView_SetImageList(list, images, LVSIL_STATE)) {
        ImageList_Destroy(old);
    }
}

} // namespace vantrel::win32
