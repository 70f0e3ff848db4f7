// Prints the version block of a program file as Explorer's Properties and
// Task Manager read it (GetFileVersionInfoW, VerQueryValueW): one line per
// string of each language block, "BLOCK NAME=VALUE" in UTF-8, then the fixed
// file version. scripts/windows runs it under Wine on the packaged program.
//
//   version_info.exe PROGRAM.exe
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

static void printUtf8(const wchar_t *text)
{
    char buffer[1024];
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, buffer, sizeof buffer, NULL, NULL);
    fputs(n > 0 ? buffer : "?", stdout);
}

int wmain(int argc, wchar_t **argv)
{
    if (argc != 2) {
        fputs("usage: version_info PROGRAM.exe\n", stderr);
        return 2;
    }
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(argv[1], &handle);
    void *data = size ? malloc(size) : NULL;
    if (!data || !GetFileVersionInfoW(argv[1], 0, size, data)) {
        fputs("no version information\n", stderr);
        return 1;
    }
    static const wchar_t *const blocks[] = {L"080404B0", L"000004B0"};
    static const wchar_t *const names[] = {L"FileDescription", L"ProductName",  L"FileVersion",
                                           L"ProductVersion",  L"LegalCopyright", L"OriginalFilename"};
    for (size_t b = 0; b < sizeof blocks / sizeof *blocks; ++b) {
        for (size_t n = 0; n < sizeof names / sizeof *names; ++n) {
            wchar_t path[128];
            swprintf(path, sizeof path / sizeof *path, L"\\StringFileInfo\\%ls\\%ls", blocks[b],
                     names[n]);
            wchar_t *value = NULL;
            UINT length = 0;
            printUtf8(blocks[b]);
            fputc(' ', stdout);
            printUtf8(names[n]);
            fputc('=', stdout);
            if (VerQueryValueW(data, path, (void **)&value, &length) && length)
                printUtf8(value);
            fputc('\n', stdout);
        }
    }
    VS_FIXEDFILEINFO *fixed = NULL;
    UINT length = 0;
    if (VerQueryValueW(data, L"\\", (void **)&fixed, &length) && fixed)
        printf("fixed FileVersion=%lu.%lu.%lu.%lu\n", HIWORD(fixed->dwFileVersionMS),
               LOWORD(fixed->dwFileVersionMS), HIWORD(fixed->dwFileVersionLS),
               LOWORD(fixed->dwFileVersionLS));
    free(data);
    return 0;
}
