/*
 * Acts as an embedded UI view backed by a plain Win32 window, so host tests can drive and observe
 * the host's top-level window. The constructor reads the scripted actions and creates a hidden,
 * framed window whose user data points back at the controller, and windowProcedure uses that
 * pointer to route two private posted messages. forceRedraw posts a draw message. drawFrame runs
 * any pending next-frame callback, and after the first frame it starts runNextAction, which
 * performs one action on the top-level window and then posts itself again.
 */
#include "test_view_controller.h"

#include <cstdlib>
#include <sstream>

#include "test_report.h"

namespace {

constexpr const wchar_t* kViewClassName = L"ROLLVANE_TEST_VIEW";
// Posted to the view itself, so drawing and actions run on later message-loop turns and not inside
// the caller.
constexpr UINT kDrawFrameMessage = WM_APP + 1;
constexpr UINT kNextActionMessage = WM_APP + 2;

constexpr const wchar_t* kPersonalizeKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// Splits on ';' and drops empty pieces, so "record;;resize 800 600;" gives two actions; an unset
// variable gives none.
std::deque<std::string> plannedActions() {
    std::deque<std::string> actions;
    const char* listed = std::getenv("ROLLVANE_TEST_VIEW_ACTIONS");
    std::istringstream stream(listed ? listed : "");
    for (std::string action; std::getline(stream, action, ';');) {
        if (!action.empty()) {
            actions.push_back(action);
        }
    }
    return actions;
}

std::string utf8(const std::wstring& text) {
    // The first call measures the UTF-8 length and the second fills a buffer of exactly that size;
    // no terminator is counted because the input length is passed explicitly.
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr,
                                           0, nullptr, nullptr);
    std::string converted(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), converted.data(), length,
                        nullptr, nullptr);
    return converted;
}

std::string rectangle(const RECT& rect) {
    return std::to_string(rect.left) + " " + std::to_string(rect.top) + " " + std::to_string(rect.right) +
           " " + std::to_string(rect.bottom);
}

// Reports the visible flag and the show command, e.g. visible=1 show_command=1 for a normally
// shown window.
std::string visibility(HWND window) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    GetWindowPlacement(window, &placement);
    return "visible=" + std::to_string(IsWindowVisible(window) ? 1 : 0) +
           " show_command=" + std::to_string(placement.showCmd);
}

// "none" deletes the value, "light" stores 1, and any other word stores 0.
void setLightTheme(const std::string& theme) {
    if (theme == "none") {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kPersonalizeKey, L"AppsUseLightTheme");
        return;
    }
    const DWORD light = theme == "light" ? 1 : 0;
    RegSetKeyValueW(HKEY_CURRENT_USER, kPersonalizeKey, L"AppsUseLightTheme", REG_DWORD, &light,
                    sizeof(light));
}

void registerViewClass(WNDPROC procedure) {
    WNDCLASSEXW viewClass{};
    viewClass.cbSize = sizeof(viewClass);
    viewClass.lpfnWndProc = procedure;
    viewClass.hInstance = GetModuleHandleW(nullptr);
    viewClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    viewClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    viewClass.lpszClassName = kViewClassName;
    RegisterClassExW(&viewClass);  // fails harmlessly when a previous view registered it
}

}  // namespace

TestViewController::TestViewController(int width, int height) : actions_(plannedActions()) {
    registerViewClass(windowProcedure);
    // Like the Qt engine's view: a hidden top-level window with a frame, until the host adopts it.
    view_ = CreateWindowExW(0, kViewClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, width, height, nullptr,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
    // windowProcedure finds the controller through this pointer, so it must be set before any
    // private message is posted.
    SetWindowLongPtrW(view_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TestViewController::~TestViewController() {
    // The back-pointer is cleared first, so messages sent during destruction go to DefWindowProcW
    // and never reach the controller.
    if (IsWindow(view_)) {
        SetWindowLongPtrW(view_, GWLP_USERDATA, 0);
        DestroyWindow(view_);
    }
    TestReport::line("view_released");
}

std::uintptr_t TestViewController::nativeWindow() {
    return reinterpret_cast<std::uintptr_t>(view_);
}

// Shows the view without activating it once the given window is its parent and it is still hidden.
// Returns nullopt, so the host handles every message itself.
std::optional<std::intptr_t> TestViewController::handleTopLevelWindowMessage(std::uintptr_t window,
                                                                             unsigned message, std::uintptr_t,
                                                                             std::intptr_t) {
    // Once adopted by the host the view shows itself, as the Qt engine's view does.
    if (GetParent(view_) == reinterpret_cast<HWND>(window) &&
        !(GetWindowLongPtrW(view_, GWL_STYLE) & WS_VISIBLE)) {
        ShowWindow(view_, SW_SHOWNA);
    }
    if (message == WM_DPICHANGED) {
        TestReport::line("offered_dpi_changed");
    }
    return std::nullopt;
}

void TestViewController::reloadSystemFonts() {
    TestReport::line("fonts_reloaded");
}

void TestViewController::setNextFrameCallback(std::function<void()> callback) {
    // Records the visibility at the moment of the request, so scripts can compare it with the
    // state after the frame.
    TestReport::line("frame_callback_set " + visibility(topLevelWindow()));
    nextFrameCallback_ = std::move(callback);
}

void TestViewController::forceRedraw() {
    TestReport::line("redraw_forced");
    // Frames are produced later, from the message loop, as a real engine's renderer would.
    PostMessageW(view_, kDrawFrameMessage, 0, 0);
}

LRESULT CALLBACK TestViewController::windowProcedure(HWND window, UINT message, WPARAM wparam,
                                                     LPARAM lparam) noexcept {
    // The pointer is null before the constructor stores it and after the destructor clears it, so
    // the private messages then fall through to DefWindowProcW.
    auto* self = reinterpret_cast<TestViewController*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && message == kDrawFrameMessage) {
        self->drawFrame();
        return 0;
    }
    if (self && message == kNextActionMessage) {
        self->runNextAction();
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

void TestViewController::drawFrame() {
    InvalidateRect(view_, nullptr, TRUE);
    if (nextFrameCallback_) {
        TestReport::line("frame_drawn " + visibility(topLevelWindow()));
        // The callback is moved out and cleared before it runs, so a callback that sets a new one
        // is not overwritten or run again in this frame.
        auto callback = std::move(nextFrameCallback_);
        nextFrameCallback_ = nullptr;
        callback();
        TestReport::line("frame_callback_done " + visibility(topLevelWindow()));
    }
    // Starts the action chain once, after the first frame; later frames leave it to
    // runNextAction's own posts.
    if (!firstFrameDrawn_) {
        firstFrameDrawn_ = true;
        PostMessageW(view_, kNextActionMessage, 0, 0);
    }
}

void TestViewController::runNextAction() {
    if (actions_.empty()) {
        return;
    }
    // Failed number reads leave 0, e.g. "resize 800" gives width 800 and height 0.
    std::istringstream action(actions_.front());
    actions_.pop_front();
    std::string verb;
    action >> verb;
    HWND window = topLevelWindow();
    if (verb == "record") {
        recordWindow();
    } else if (verb == "resize") {
        int width = 0;
        int height = 0;
        action >> width >> height;
        SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (verb == "dpichange") {
        unsigned dpi = 0;
        RECT suggested{};
        action >> dpi >> suggested.left >> suggested.top >> suggested.right >> suggested.bottom;
        // The DPI goes into both words of wparam, and lparam points at the suggested rectangle,
        // e.g. "dpichange 144 0 0 1200 900".
        SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    } else if (verb == "activate") {
        // Focus elsewhere first, so that only the activation can bring it back to the view.
        SetFocus(nullptr);
        SendMessageW(window, WM_ACTIVATE, WA_ACTIVE, 0);
    } else if (verb == "fontchange") {
        SendMessageW(window, WM_FONTCHANGE, 0, 0);
    } else if (verb == "theme") {
        std::string theme;
        action >> theme;
        setLightTheme(theme);
        // Sent only after the registry value changes, so the notification arrives after the new
        // value is already in place.
        SendMessageW(window, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
    } else if (verb == "close") {
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    // Posted after every action, including unknown verbs, so the chain ends only when the list is
    // empty.
    PostMessageW(view_, kNextActionMessage, 0, 0);
}

void TestViewController::recordWindow() {
    HWND window = topLevelWindow();
    RECT frame{};
    GetWindowRect(window, &frame);
    RECT client{};
    GetClientRect(window, &client);
    RECT view{};
    GetWindowRect(view_, &view);
    // Maps the view's screen rectangle into the top-level window's client coordinates, so
    // view_rect is its offset inside that window.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&view), 2);
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    std::wstring title(static_cast<std::size_t>(GetWindowTextLengthW(window)), L'\0');
    GetWindowTextW(window, title.data(), static_cast<int>(title.size()) + 1);

    TestReport::line("window_class " + utf8(className));
    TestReport::line("window_title " + utf8(title));
    TestReport::line("window_rect " + rectangle(frame));
    TestReport::line("client_rect " + rectangle(client));
    TestReport::line("view_rect " + rectangle(view));
    RECT viewClient{};
    GetClientRect(view_, &viewClient);
    const LONG_PTR style = GetWindowLongPtrW(view_, GWL_STYLE);
    // Any popup, caption or thick-frame bit counts as framed, so a view that still has its
    // WS_OVERLAPPEDWINDOW style reports framed=1.
    const bool framed = (style & (WS_POPUP | WS_CAPTION | WS_THICKFRAME)) != 0;
    TestReport::line("view_client_rect " + rectangle(viewClient));
    TestReport::line("view_style child=" + std::to_string((style & WS_CHILD) ? 1 : 0) +
                     " framed=" + std::to_string(framed ? 1 : 0) +
                     " visible=" + std::to_string(IsWindowVisible(view_) ? 1 : 0));
    TestReport::line("view_parent_is_window " + std::to_string(GetParent(view_) == window ? 1 : 0));
    TestReport::line("view_has_focus " + std::to_string(GetFocus() == view_ ? 1 : 0));
    TestReport::line("window_state " + visibility(window));
}

// Before the host adopts the view, this returns the view itself.
HWND TestViewController::topLevelWindow() const {
    return GetAncestor(view_, GA_ROOT);
}
