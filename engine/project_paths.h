#pragma once

#include <filesystem>

// Where the engine finds what it needs; the host builds all three from the "data" folder beside itself.
struct ProjectPaths {
    std::filesystem::path assetsPath;
    std::filesystem::path icuDataPath;
    std::filesystem::path appModulePath;

    static ProjectPaths fromDataFolder(const std::filesystem::path& dataFolder);
};

#ifdef _WIN32
inline constexpr const char* kAppModuleFileName = "app.dll";
#else
inline constexpr const char* kAppModuleFileName = "libapp.so";
#endif

inline ProjectPaths ProjectPaths::fromDataFolder(const std::filesystem::path& dataFolder) {
    return {dataFolder / "assets", dataFolder / "icudtl.dat", dataFolder / kAppModuleFileName};
}
