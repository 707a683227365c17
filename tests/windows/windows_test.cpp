// The Windows build, run through wine from the Linux build: its pictures equal the Linux
// program's pixel for pixel, it says so and ends without OpenGL, the installer installs and
// uninstalls cleanly, and the programs are GUI programs that import only system DLLs.
// ONDALUX_WINDOWS_BUILD names the Windows build folder (test.sh sets it); without it the
// tests skip.
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "program_fixture.h"
#include "xharness.h"

namespace fs = std::filesystem;

namespace {

std::string WindowsBuild()
{
    const char *dir = std::getenv("ONDALUX_WINDOWS_BUILD");
    return dir != nullptr ? dir : "";
}

#define REQUIRE_WINDOWS_BUILD()                                                         \
    if (WindowsBuild().empty()) GTEST_SKIP() << "ONDALUX_WINDOWS_BUILD is not set"; \
    static_assert(true)

// What a command prints on standard output; status set to its exit status.
std::string Output(const std::string &command, int *status = nullptr)
{
    std::string text;
    FILE *pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return text;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
    int raw = pclose(pipe);
    if (status != nullptr) *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return text;
}

std::string Quoted(const std::string &s) { return "'" + s + "'"; }

// A script that runs command through sh, for RunningProgram, which starts programs by path.
std::string Script(const std::string &dir, const std::string &name, const std::string &command)
{
    std::string path = dir + "/" + name;
    std::ofstream(path) << "#!/bin/sh\n" << command << "\n";
    fs::permissions(path, fs::perms::owner_all);
    return path;
}

// One program on its own display.
struct Side {
    VirtualDisplay display;
    RunningProgram program;
    Window window = 0;
};

void Open(Side *side, const std::string &path)
{
    std::string error;
    ASSERT_TRUE(side->display.start(1920, 1200, &error)) << error;
    ASSERT_TRUE(side->program.start(path, side->display.name));
    side->window = FindWindowByTitle(side->display.x, Title, 20000);
    ASSERT_NE(side->window, 0u) << "no window; output:\n" << side->program.log();
    for (int waited = 0; Capture(side->display.x, side->window).at(5, 5) != Background; waited += 50) {
        ASSERT_LT(waited, 10000) << "no frame drawn; output:\n" << side->program.log();
        SleepMs(50);
    }
}

// The picture once it has stopped changing.
Picture Settled(const Side &side)
{
    Picture last = Capture(side.display.x, side.window);
    for (int waited = 0; waited < 5000; waited += 150) {
        SleepMs(150);
        Picture now = Capture(side.display.x, side.window);
        if (now.width == last.width && now.height == last.height && now.rgb == last.rgb) break;
        last = std::move(now);
    }
    return last;
}

long DifferingPixels(const Picture &a, const Picture &b)
{
    if (a.width != b.width || a.height != b.height) return -1;
    long count = 0;
    for (size_t i = 0; i < a.rgb.size(); i += 3)
        if (a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2]) count++;
    return count;
}

// A step of the comparison: what is done to both programs before their pictures are compared.
struct Step {
    const char *what;
    int width, height;  // the window's size for the step (0: unchanged)
    int fromX, y, toX;  // a drag along a slider at the 1728 x 972 layout (fromX 0: none)
};

// The sliders: Lambda 10..85, D 0..150, Winkel 0..180; a drag to 0 or 1727 gives the end value.
const Step Steps[] = {
    {"start: Lambda 50, D 75, Winkel 90", 0, 0, 0, 0, 0},
    {"Lambda 10 (shortest wave)", 0, 0, KnobX(50, 10, 85), LambdaY, 0},
    {"Lambda 10, D 150", 0, 0, KnobX(75, 0, 150), DY, 1727},
    {"Lambda 10, D 150, Winkel 45", 0, 0, KnobX(90, 0, 180), WinkelY, KnobX(45, 0, 180)},
    {"Lambda 85, D 150, Winkel 45", 0, 0, KnobX(10, 10, 85), LambdaY, 1727},
    {"Lambda 85, D 0, Winkel 45", 0, 0, KnobX(150, 0, 150), DY, 0},
    {"Lambda 85, D 0, Winkel 180", 0, 0, KnobX(45, 0, 180), WinkelY, 1727},
    {"the same at 1280 x 720", 1280, 720, 0, 0, 0},
    {"the same at 1000 x 640", 1000, 640, 0, 0, 0},
    {"the same at 1600 x 900", 1600, 900, 0, 0, 0},
    {"back at 1728 x 972", 1728, 972, 0, 0, 0},
};

// Writes the comparison's table into the Windows build folder, and prints it.
void Report(const std::string &name, const std::vector<std::string> &rows)
{
    std::ofstream out(WindowsBuild() + "/" + name);
    out << "| step | size | differing pixels |\n|---|---|---|\n";
    for (const std::string &row : rows) out << row << "\n";
    for (const std::string &row : rows) std::printf("%s\n", row.c_str());
}

TEST(WindowsPixels, ResizableProgramEqualsTheLinuxOne)
{
    REQUIRE_WINDOWS_BUILD();
    Side linux_, windows;
    Open(&linux_, ONDALUX_PATH);
    Open(&windows, WindowsBuild() + "/wine-programs/ondalux");
    std::vector<std::string> rows;
    for (const Step &step : Steps) {
        for (Side *side : {&linux_, &windows}) {
            if (step.width != 0) ResizeWindow(side->display.x, side->window, step.width, step.height);
            if (step.fromX != 0) Drag(side->display.x, side->window, step.fromX, step.y, step.toX, step.y);
        }
        Picture a = Settled(linux_), b = Settled(windows);
        long differing = DifferingPixels(a, b);
        rows.push_back(std::string("| ") + step.what + " | " + std::to_string(b.width) + " x " +
                       std::to_string(b.height) + " | " + (differing < 0 ? "sizes differ" : std::to_string(differing)) +
                       " |");
        EXPECT_EQ(differing, 0) << step.what << ": Linux " << a.width << " x " << a.height << ", Windows " << b.width
                                << " x " << b.height;
    }
    Report("pixel-comparison.md", rows);
}

TEST(WindowsPixels, FixedProgramEqualsTheLinuxOne)
{
    REQUIRE_WINDOWS_BUILD();
    Side linux_, windows;
    Open(&linux_, ONDALUX_FIXED_PATH);
    Open(&windows, WindowsBuild() + "/wine-programs/ondalux-fixed");
    Picture a = Settled(linux_), b = Settled(windows);
    EXPECT_EQ(DifferingPixels(a, b), 0) << "Linux " << a.width << " x " << a.height << ", Windows " << b.width
                                        << " x " << b.height;
}

// Started by a double click, a Windows program's standard error leads nowhere (here: to NUL):
// the message must come in a message box, which the user closes; then the program ends
// with status 1. (With standard error read, window.WithoutOpenGL.* holds under wine.)
TEST(WindowsWithoutOpenGL, MessageBoxThenStatusOne)
{
    REQUIRE_WINDOWS_BUILD();
    VirtualDisplay display;
    std::string error;
    ASSERT_TRUE(display.start(1920, 1200, &error, {"-extension", "GLX"})) << error;
    RunningProgram program;
    std::string dir = fs::temp_directory_path() / ("ondalux-nogl-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::string path = Script(dir, "ondalux", "exec 2>/dev/null " + Quoted(WindowsBuild() + "/wine-programs/ondalux"));
    ASSERT_TRUE(program.start(path, display.name));
    Window box = FindWindowByTitle(display.x, "Ondalux", 15000);
    ASSERT_NE(box, 0u) << "no message box; output:\n" << program.log();
    MoveMouse(display.x, box, 10, 10);
    SleepMs(100);
    TapKey(display.x, 0xff0d /* XK_Return */, 200);
    ASSERT_TRUE(program.waitExit(5000 + WineEndMs)) << "still running after the message box";
    ASSERT_TRUE(WIFEXITED(program.status));
    EXPECT_EQ(WEXITSTATUS(program.status), 1);
    fs::remove_all(dir);
}

// The files under a wine prefix's drive C:, but for wine's own and temporary ones.
std::set<std::string> FilesOf(const std::string &prefix)
{
    std::set<std::string> files;
    fs::path root = fs::path(prefix) / "drive_c";
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        std::string path = fs::relative(it->path(), root).string();
        if (path == "windows" || it->path().filename() == "Temp") {
            it.disable_recursion_pending();
            continue;
        }
        files.insert(path);
    }
    return files;
}

std::vector<std::string> Added(const std::set<std::string> &before, const std::set<std::string> &after)
{
    std::vector<std::string> added;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
    return added;
}

bool EndsWithOneOf(const std::vector<std::string> &paths, const std::string &end)
{
    return std::any_of(paths.begin(), paths.end(), [&](const std::string &p) {
        return p.size() >= end.size() && p.compare(p.size() - end.size(), end.size(), end) == 0;
    });
}

std::string Registry(const std::string &prefix)
{
    std::ifstream user(prefix + "/user.reg"), system(prefix + "/system.reg");
    return std::string(std::istreambuf_iterator<char>(user), {}) + std::string(std::istreambuf_iterator<char>(system), {});
}

// A Pictures folder that no ANSI code page can name, as a Polish or Czech user's may be.
const std::string PicturesName = "Bilder-\xc5\x81\xc3\xb3""d\xc5\xba J\xc3\xbcrgen";

// UTF-8 as UTF-16LE, the way Windows keeps text in resources, shortcuts and .reg files.
std::string Utf16(const std::string &utf8)
{
    std::string wide;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = (unsigned char)utf8[i];
        int more = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : 0;
        unsigned int point = more == 0 ? c : c & (0x3f >> more);
        for (int n = 1; n <= more && i + n < utf8.size(); n++) point = point << 6 | ((unsigned char)utf8[i + n] & 0x3f);
        i += 1 + more;
        auto unit = [&](unsigned int u) { wide += std::string{(char)(u & 0xff), (char)(u >> 8)}; };
        if (point >= 0x10000) {
            unit(0xd800 + ((point - 0x10000) >> 10));
            unit(0xdc00 + ((point - 0x10000) & 0x3ff));
        } else {
            unit(point);
        }
    }
    return wide;
}

// wine links a new prefix's Pictures folder to the Linux home folder: the user's Pictures
// folder is made one of the prefix's own, named PicturesName, through the registry (regedit
// imports a file, which keeps its name whole), so that the test's captures stay in the
// prefix. Returns that folder.
std::string OwnPicturesFolder(const std::string &prefix, const std::string &wine, const std::string &wait)
{
    std::string pictures;
    for (const auto &user : fs::directory_iterator(fs::path(prefix) / "drive_c/users")) {
        if (user.path().filename() == "Public") continue;
        fs::path folder = user.path() / PicturesName;
        fs::create_directories(folder);
        pictures = folder.string();
        std::string reg = prefix + "/pictures.reg";
        std::ofstream(reg, std::ios::binary)
            << "\xff\xfe"
            << Utf16("Windows Registry Editor Version 5.00\r\n\r\n"
                     "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders]\r\n"
                     "\"My Pictures\"=\"C:\\\\users\\\\" + user.path().filename().string() + "\\\\" + PicturesName + "\"\r\n");
        Output(wine + "regedit /S " + Quoted("Z:" + reg) + " && " + wait);
        fs::remove(reg);
    }
    return pictures;
}

std::string Bytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// True when the file holds text as UTF-16, the way Windows resources and shortcuts keep it.
bool HoldsWideText(const std::string &path, const std::string &text)
{
    return Bytes(path).find(Utf16(text)) != std::string::npos;
}

// The value of a string in a program's version information (ASCII only): the UTF-16 after the
// key's own, past the zeros that align it; "" without the key.
std::string VersionString(const std::string &bytes, const std::string &key)
{
    size_t at = bytes.find(Utf16(key) + std::string(2, '\0'));
    if (at == std::string::npos) return "";
    at += 2 * key.size();
    while (at + 1 < bytes.size() && bytes[at] == '\0' && bytes[at + 1] == '\0') at += 2;
    std::string value;
    for (; at + 1 < bytes.size() && (bytes[at] != '\0' || bytes[at + 1] != '\0'); at += 2) value += bytes[at];
    return value;
}

// Installs silently into a fresh wine prefix (for the current user, or with /AllUsers for all),
// starts the program from its Start-menu shortcut and takes a screenshot, which lands in the
// user's Pictures folder, and uninstalls silently: the screenshot stays, nothing else does.
class WindowsInstaller : public testing::TestWithParam<const char *> {};

TEST_P(WindowsInstaller, InstallsStartsAndUninstallsLeavingNothing)
{
    REQUIRE_WINDOWS_BUILD();
    std::string setup = WindowsBuild() + "/ondalux-" ONDALUX_VERSION "-setup.exe";
    ASSERT_TRUE(fs::exists(setup)) << setup << " is missing: ./package.sh windows makes it";
    std::string dir = fs::temp_directory_path() / ("ondalux-setup-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string prefix = dir + "/prefix";
    const std::string wine = "env -u DISPLAY WINEPREFIX=" + Quoted(prefix) + " " + Quoted(ONDALUX_WINE_SH) + " ";
    const std::string wait = "WINEPREFIX=" + Quoted(prefix) + " wineserver -w";
    int status = -1;
    Output(wine + "cmd /c exit 0 && " + wait);  // makes the prefix
    const std::string pictures = OwnPicturesFolder(prefix, wine, wait);
    ASSERT_FALSE(pictures.empty()) << "no user in the wine prefix";
    std::set<std::string> before = FilesOf(prefix);

    Output(wine + Quoted(setup) + " /S " + GetParam() + " && " + wait, &status);
    ASSERT_EQ(status, 0) << "the installer failed";
    std::vector<std::string> added = Added(before, FilesOf(prefix));
    std::string listing;
    for (const std::string &p : added) listing += "  " + p + "\n";
    for (const char *file : {"Ondalux/ondalux.exe", "Ondalux/ondalux-fixed.exe", "Ondalux/uninstall.exe",
                             "Ondalux/README.txt", "Ondalux/COPYRIGHT.txt", "Ondalux/THIRD-PARTY-NOTICES.txt",
                             "Programs/Ondalux/Ondalux.lnk", "Programs/Ondalux/Ondalux (fixed window).lnk"})
        EXPECT_TRUE(EndsWithOneOf(added, file)) << file << " not installed; added:\n" << listing;
    EXPECT_NE(Registry(prefix).find("Uninstall\\\\Ondalux"), std::string::npos) << "no uninstall entry";
    size_t size = Registry(prefix).find("\"EstimatedSize\"=dword:");
    ASSERT_NE(size, std::string::npos) << "no size in the uninstall entry";
    EXPECT_NE(Registry(prefix).substr(size + 22, 8), "00000000") << "an empty size in the uninstall entry";

    std::string installed, shortcut;
    for (const std::string &p : added) {
        if (EndsWithOneOf({p}, "Ondalux/ondalux.exe")) installed = prefix + "/drive_c/" + p;
        if (EndsWithOneOf({p}, "Programs/Ondalux/Ondalux.lnk")) shortcut = prefix + "/drive_c/" + p;
    }
    // Both shortcuts start their program in Pictures, and say what it shows.
    for (const std::string &p : added) {
        if (EndsWithOneOf({p}, ".lnk")) {
            EXPECT_TRUE(HoldsWideText(prefix + "/drive_c/" + p, "--in-pictures")) << p;
            const char *description = EndsWithOneOf({p}, "(fixed window).lnk")
                                          ? "The double-slit experiment in a fixed 1728 x 972 window"
                                          : "The double-slit experiment in a resizable window";
            EXPECT_TRUE(HoldsWideText(prefix + "/drive_c/" + p, description)) << p << " lacks its description";
        }
    }

    // Started from its shortcut, the program shows the picture, and F12 saves into Pictures.
    {
        std::string path = Script(dir, "ondalux", "WINEPREFIX=" + Quoted(prefix) + " exec " + Quoted(ONDALUX_WINE_SH) +
                                                      " start /wait /unix " + Quoted(shortcut));
        Side side;
        Open(&side, path);
        Picture p = Settled(side);
        EXPECT_TRUE(ColourNear(p, 576, 448, Ink, 40)) << "no picture from the installed program";
        MoveMouse(side.display.x, side.window, 10, 10);
        SleepMs(100);
        TapKey(side.display.x, 0xffc9 /* XK_F12 */, 200);
        for (int waited = 0; !fs::exists(pictures + "/screenshot000.png") && waited < 10000; waited += 100) SleepMs(100);
        EXPECT_TRUE(fs::exists(pictures + "/screenshot000.png")) << "no screenshot in " << pictures << "; output:\n"
                                                                << side.program.log();
        TapKey(side.display.x, 0xff1b /* XK_Escape */, 200);
        ASSERT_TRUE(side.program.waitExit(5000 + WineEndMs));
        EXPECT_EQ(WEXITSTATUS(side.program.status), 0);
    }

    std::string uninstaller = installed.substr(0, installed.size() - std::string("ondalux.exe").size()) + "uninstall.exe";
    Output(wine + Quoted(uninstaller) + " /S " + GetParam() + " && " + wait, &status);
    EXPECT_EQ(status, 0) << "the uninstaller failed";
    EXPECT_TRUE(fs::remove(pictures + "/screenshot000.png")) << "the user's screenshot went with the uninstall";
    std::vector<std::string> left = Added(before, FilesOf(prefix));
    listing.clear();
    for (const std::string &p : left) listing += "  " + p + "\n";
    EXPECT_TRUE(left.empty()) << "left behind:\n" << listing;
    EXPECT_EQ(Registry(prefix).find("Uninstall\\\\Ondalux"), std::string::npos) << "the uninstall entry is left";
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Modes, WindowsInstaller, testing::Values("/CurrentUser", "/AllUsers"),
                         [](const testing::TestParamInfo<const char *> &info) {
                             return std::string(info.param + 1);
                         });

// Both programs: GUI subsystem; version information, an icon in every size Windows shows and
// an application manifest as resources; and every DLL they import is one of Windows' own.
TEST(WindowsPrograms, GuiProgramsImportingOnlySystemDlls)
{
    REQUIRE_WINDOWS_BUILD();
    const std::set<std::string> system = {"ADVAPI32.dll", "GDI32.dll",   "KERNEL32.dll", "msvcrt.dll", "ole32.dll",
                                          "OPENGL32.dll", "SHELL32.dll", "USER32.dll",   "WINMM.dll"};
    for (const char *exe : {"src/main/ondalux.exe", "src/main_fixed/ondalux-fixed.exe"}) {
        SCOPED_TRACE(exe);
        std::string dump = Output("x86_64-w64-mingw32-objdump -p " + Quoted(WindowsBuild() + "/" + exe));
        EXPECT_NE(dump.find("(Windows GUI)"), std::string::npos) << "not a GUI program";
        std::string file = WindowsBuild() + "/" + exe;
        std::string name = file.substr(file.find_last_of('/') + 1);
        EXPECT_TRUE(HoldsWideText(file, "OriginalFilename") && HoldsWideText(file, name) &&
                    HoldsWideText(file, "ProductVersion") && HoldsWideText(file, ONDALUX_VERSION))
            << "no version information";
        EXPECT_TRUE(HoldsWideText(file, "LegalCopyright") && HoldsWideText(file, "The Ondalux developers"))
            << "no copyright in the version information";
        // The name Task Manager shows.
        const std::string exeBytes = Bytes(file);
        EXPECT_EQ(VersionString(exeBytes, "FileDescription"), name == "ondalux.exe" ? "Ondalux" : "Ondalux (fixed window)");
        // The icon's images are the project's PNG icons as they are.
        for (int size : {16, 24, 32, 48, 64, 128, 256}) {
            std::string png = Bytes(std::string(ONDALUX_ICONS) + "/" + std::to_string(size) + "x" + std::to_string(size) +
                                    "/apps/ondalux.png");
            EXPECT_TRUE(!png.empty() && exeBytes.find(png) != std::string::npos) << "no icon of " << size << " px";
        }
        // One manifest, where Windows reads it at start (type 24, RT_MANIFEST; number 1), with
        // per-monitor DPI awareness v2, long paths, Windows 10 and 11, and the starter's rights.
        size_t manifest = dump.find("Entry: ID: 0x000018");
        EXPECT_NE(manifest, std::string::npos) << "no manifest resource";
        if (manifest != std::string::npos) {
            EXPECT_NE(dump.find("IDs: 1\n", manifest), std::string::npos) << dump.substr(manifest, 200);
        }
        for (const char *text : {"<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2<",
                                 "<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">true<",
                                 "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>",
                                 "<requestedExecutionLevel level=\"asInvoker\""})
            EXPECT_NE(exeBytes.find(text), std::string::npos) << "the manifest lacks " << text;
        int imports = 0;
        for (size_t at = dump.find("DLL Name: "); at != std::string::npos; at = dump.find("DLL Name: ", at + 1)) {
            size_t start = at + 10, end = dump.find('\n', start);
            std::string dll = dump.substr(start, end - start);
            EXPECT_TRUE(system.count(dll)) << "imports " << dll;
            imports++;
        }
        EXPECT_GT(imports, 0) << "no imports read:\n" << dump;
    }
}

}  // namespace
