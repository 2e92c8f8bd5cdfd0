// Least form of the option dialogs that the window shell opens (button configuration MYDLG,
// colour edit MYDLG2, speed and volume MYDLG3, save data MYDLG4). The dialog framework replaces
// this file; for now opening a dialog only records the request.
#pragma once
#include <cstdint>
#include <string>

#include "platform/Window.h"

using DialogProcFn = intptr_t (*)(platform::WindowHandle, uint32_t msg, uintptr_t wParam, intptr_t lParam);

intptr_t MyDlgProc(platform::WindowHandle dlg, uint32_t msg, uintptr_t wParam, intptr_t lParam);
intptr_t MyDlgProc2(platform::WindowHandle dlg, uint32_t msg, uintptr_t wParam, intptr_t lParam);
intptr_t MyDlgProc3(platform::WindowHandle dlg, uint32_t msg, uintptr_t wParam, intptr_t lParam);
intptr_t MyDlgProc4(platform::WindowHandle dlg, uint32_t msg, uintptr_t wParam, intptr_t lParam);

// Opens the dialog resource by name modally with its procedure (owner: the main window);
// returns the dialog's result. Today: records the name and returns 0.
intptr_t DialogBoxParam(const char* resourceName, platform::WindowHandle owner, DialogProcFn proc,
                        intptr_t param);

// The dialogs asked for so far, in order (tests).
int DialogRequestCount();
std::string LastDialogRequested();
void ResetDialogsMin();
