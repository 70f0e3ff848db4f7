#!/usr/bin/env python3
"""Writes 说明.txt, the text a Windows user finds in the zip beside the
program: what the program is, how to start it, that it installs and writes
nothing, the libraries it contains with their licences and the Debian source
package and exact version each was built from, and the notice that Qt's
LGPL-3 asks for. UTF-8 with a byte order mark, so that every Notepad reads it
as UTF-8 and not as the ANSI code page, and CRLF line ends.

  notice.py (--manifest FILE | --linker-map FILE) [--embedded LIST]
            --cache PREFIX --out FILE --title TEXT --program NAME
            --layout folder|single

The manifest is deploy.py's ("DEST<tab>SOURCE" per file). For the single
file, the linker's map of it names instead every static library that code
was taken from, and LIST (written by the build) the files built into it as
resources: together, what is in the file. A file from PREFIX/<library>/
(what packaging/windows/build-deps built) takes the version line of
PREFIX/.done-<library>; any other file is looked up with dpkg as the Debian
package that installed it. A library built from an older source than the
newest one listed (see fetch_source in scripts/lib.sh) is marked so in the
text, and said as a warning here, on every run that makes the zip. A file
whose origin or licence is unknown stops the script: the list is complete or
there is none.
"""

import argparse
import os
import re
import subprocess
import sys

# Each Debian source package the zip may hold code from, with the licence of
# what of it is shipped (as its debian/copyright names it).
LICENCES = {
    "qt6-base": "GNU LGPL 3.0（另可选 GPL 2.0 或 3.0）；其中内含的 FreeType (FreeType\n"
                "License)、HarfBuzz (MIT)、PCRE2 (BSD-3-Clause)、double-conversion\n"
                "(BSD-3-Clause)、md4c (MIT) 等各有其许可证",
    "qt6-translations": "GPL 3.0 附 The Qt Company GPL Exception 1.0",
    "libpng1.6": "libpng License (PNG Reference Library License version 2)",
    "libjpeg-turbo": "IJG License、BSD-3-Clause、zlib License",
    "icu": "Unicode License (ICU)",
    "libz-mingw-w64": "zlib License",
    "gcc-mingw-w64": "GPL 3.0 附 GCC Runtime Library Exception 3.1",
    "mingw-w64": "线程库 winpthreads：MIT (Expat)、BSD-3-Clause；C 运行时：ZPL 2.1、公有领域",
}

# What differs between a zip holding a folder of DLLs and one holding a single
# program file. Each is a list of lines.
LAYOUTS = {
    "folder": {
        "start": [
            "  1. 把整个压缩包解压到任意文件夹（例如桌面）。",
            "  2. 打开解压出的文件夹，双击 {program}。",
            "  不要在压缩软件里直接双击 {program}：那样只取出这一个文件，",
            "  没有它旁边的 DLL，Windows 会说找不到 Qt6Core.dll。",
        ],
        "remove": "不再需要时，删除这个文件夹即可。",
        "files_note": "",
        "relink": [
            "  Qt 以单独的 DLL 文件随附（Qt6Core.dll、Qt6Gui.dll、Qt6Widgets.dll 和",
            "  platforms\\、styles\\、imageformats\\ 中的插件）。你可以把它们换成自己",
            "  编译的、与之二进制兼容的 Qt 6.4，程序会加载换上的文件。",
        ],
        "relink_en": [
            "  Qt is shipped as separate DLLs beside the program; you may replace them with",
            "  a binary-compatible Qt 6.4 of your own build, and the program loads yours.",
        ],
    },
    "single": {
        "start": [
            "  双击 {program} 即可，也可以先把它解压到任意文件夹再双击。",
        ],
        "remove": "不再需要时，删除 {program} 即可。",
        "files_note": "它们都已编入 {program}。",
        "relink": [
            "  Qt 静态链接在程序之中。你可以用本程序的源代码和自己修改过的 Qt 重新",
            "  编译、链接出程序（packaging/windows/build-deps 和 scripts/windows",
            "  就是制作这个文件的完整步骤）。",
        ],
        "relink_en": [
            "  Qt is linked statically into the program. With this program's source and",
            "  the scripts that made this file, you may rebuild it against a Qt you changed.",
        ],
    },
}


def built_origin(cache, source):
    """(package, version, newest or None, None) for a file built into the cache."""
    rel = os.path.relpath(source, cache)
    if rel.startswith(".."):
        return None
    library = rel.split(os.sep, 1)[0]
    stamp = os.path.join(cache, f".done-{library}")
    if not os.path.isfile(stamp):
        return None
    words = open(stamp, encoding="utf-8").read().split()
    if len(words) == 4 and words[2] == "older-than":
        return words[0], words[1], words[3], None
    if len(words) == 2:
        return words[0], words[1], None, None
    sys.exit(f"notice: {stamp} is not a version line: {' '.join(words)}")


def debian_origin(source):
    """(source package, version, None, (binary package, its version)) of the
    Debian package owning a file: GCC's run-time libraries, say, are versioned
    by their binary package (12.2.0-14+25.2) more plainly than by their
    source (gcc-mingw-w64 25.2)."""
    for path in (source, os.path.realpath(source)):
        found = subprocess.run(["dpkg-query", "-S", path], capture_output=True, text=True)
        if found.returncode == 0:
            package = found.stdout.splitlines()[0].split(":", 1)[0].split(",")[0].strip()
            fields = subprocess.run(
                ["dpkg-query", "-W", "-f=${source:Package} ${source:Version} ${Version}", package],
                check=True, capture_output=True, text=True).stdout.split()
            return fields[0], fields[1], None, (package, fields[2])
    return None


def archives_in_map(path):
    """The static libraries (".a") that the GNU linker took members from, in
    the first part of its map: "ARCHIVE(MEMBER)" at the start of a line."""
    archives = set()
    for line in open(path, encoding="utf-8", errors="surrogateescape"):
        if line.startswith(("Discarded input sections", "Memory Configuration")):
            break
        match = re.match(r"(/.+?\.a)\(", line)
        if match:
            archives.add(os.path.normpath(match.group(1)))
    if not archives:
        sys.exit(f"notice: {path} names no static library; is it a GNU linker map?")
    return [(os.path.basename(a), a) for a in sorted(archives)]


def binary_list(binaries):
    """"a 1.0、b 1.0" as "a、b 1.0" when they share their version."""
    versions = {version for _, version in binaries}
    if len(versions) == 1:
        return "、".join(sorted(name for name, _ in binaries)) + " " + versions.pop()
    return "、".join(f"{name} {version}" for name, version in sorted(binaries))


def library_lines(groups, layout):
    lines = []
    qt_version = None
    for (package, version, newest), (binaries, files) in sorted(groups.items(), key=str):
        licence = LICENCES.get(package)
        if licence is None:
            sys.exit(f"notice: the licence of {package} (for {', '.join(files)}) is unknown")
        if package == "qt6-base":
            qt_version = version
        # One line per source package, naming the Debian packages the files
        # came from: GCC's run-time libraries come from two of them.
        lines.append(f"  {package} {version}" + (
            f"（Debian 软件包 {binary_list(binaries)}）" if binaries else ""))
        first, *more = licence.split("\n")
        lines.append(f"      许可证：{first}")
        lines += [f"              {line}" for line in more]
        if layout == "folder":
            lines.append("      文件：" + ", ".join(sorted(files, key=str.lower)))
        if newest:
            lines.append(f"      注意：这不是构建时存档中最新的 {newest}，可能缺少该版本的安全修复。")
            print(f"WARNING: the Windows package ships {package} {version}, older than"
                  f" {newest}", file=sys.stderr)
    if qt_version is None:
        sys.exit("notice: no Qt in the list, so no notice for it")
    return lines, qt_version


def notice(title, program, layout, libraries, qt_version):
    text = LAYOUTS[layout]
    # The exact source: snapshot.debian.org keeps every version ever
    # uploaded, so the address stays good after the archive has moved on.
    snapshot = f"https://snapshot.debian.org/package/qt6-base/{qt_version}/"
    lines = [
        title,
        "",
        "这是什么",
        "  溪岚头像大全是一个制作个性头像的小程序。开始窗口是一组模板样式；点开一种",
        "  样式，在输入框里打字，图片上的文字随之改变，屏幕上看到的就是做好的头像。",
        "",
        "怎样启动",
        *text["start"],
        "  需要 64 位的 Windows 10 或 Windows 11。",
        "",
        "无需安装，不写入任何东西",
        "  本程序无需安装，不改注册表，不读写任何文件，也不保存任何设置。",
        "  " + text["remove"],
        "",
        "所含的库、许可证和来源",
        "  下列各库都来自 Debian：或由其源码包交叉编译而成，或取自其 MinGW 软件包；",
        "  所注版本就是源码包的确切版本。" + text["files_note"],
        *libraries,
        "  各部分的版权声明和许可证全文，见相应版本源码包中的 debian/copyright 文件。",
        "",
        "关于 Qt（GNU LGPL 第 3 版）",
        "  本程序使用 Qt 6，依 GNU 宽通用公共许可证第 3 版 (LGPL-3.0) 使用；许可证全文见",
        "  https://www.gnu.org/licenses/lgpl-3.0.html 和 https://www.gnu.org/licenses/gpl-3.0.html 。",
        f"  Qt 的完整对应源代码就是 Debian 源码包 qt6-base {qt_version}：",
        f"  {snapshot}",
        f"  （在 Debian 上也可以用 apt-get source qt6-base={qt_version} 取得）。",
        "  本程序的完整源代码，包括编译 Qt 所用的选项和制作这个压缩包的脚本",
        "  （packaging/windows/ 和 scripts/windows），可向 maintainers@xilan.invalid 索取。",
        *text["relink"],
        "",
        "About Qt (GNU LGPL 3.0)",
        "  This program uses Qt 6 under the GNU Lesser General Public License 3.0.",
        "  Qt's complete corresponding source is Debian's source package",
        f"  qt6-base {qt_version}: {snapshot}",
        "  This program's complete source, with the Qt build options and the scripts",
        "  that made this zip, is available from maintainers@xilan.invalid.",
        *text["relink_en"],
    ]
    return [line.replace("{program}", program) for line in lines]


def main():
    parser = argparse.ArgumentParser()
    files = parser.add_mutually_exclusive_group(required=True)
    files.add_argument("--manifest")
    files.add_argument("--linker-map")
    parser.add_argument("--embedded", action="append", default=[],
                        help="a list of files built into the program as resources")
    parser.add_argument("--cache", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--title", required=True)
    parser.add_argument("--program", required=True,
                        help="the program's own file, which is not a library")
    parser.add_argument("--layout", choices=sorted(LAYOUTS), default="folder")
    args = parser.parse_args()
    cache = os.path.abspath(args.cache)

    if args.manifest:
        entries = [line.rstrip("\n").split("\t") for line in open(args.manifest, encoding="utf-8")]
    else:
        entries = archives_in_map(args.linker_map)
    for path in args.embedded:
        entries += [(os.path.basename(line), line) for line in open(path, encoding="utf-8").read().split()]
    groups = {}
    for dest, source in entries:
        if dest == args.program:
            continue
        origin = built_origin(cache, source) or debian_origin(source)
        if origin is None:
            sys.exit(f"notice: where {dest} ({source}) comes from is unknown")
        *package, binary = origin
        binaries, files = groups.setdefault(tuple(package), (set(), []))
        if binary:
            binaries.add(binary)
        files.append(dest.replace("/", "\\"))

    libraries, qt_version = library_lines(groups, args.layout)
    lines = notice(args.title, args.program, args.layout, libraries, qt_version)
    # "utf-8-sig" writes the byte order mark.
    with open(args.out, "w", encoding="utf-8-sig", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
