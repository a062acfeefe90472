#!/usr/bin/env python3
"""Checks a compiled help.chm against its sources: decompiles it with
chmlib's extract_chmLib (a reader independent of the compiler), then checks
that every topic, style sheet and the contents file came back byte for
byte, that the project's default topic and title are in the file, and that
every link inside (href, src, the contents' Local entries) names a file of
the help. Usage: check_help_chm.py HELP.CHM SOURCE_FOLDER"""
import html.parser
import pathlib
import re
import subprocess
import sys
import tempfile
import urllib.parse


class LinkCollector(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.links = []

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        for name in ("href", "src"):
            if attrs.get(name):
                self.links.append(attrs[name])
        # The contents file: <param name="Local" value="topic.htm">
        if tag == "param" and (attrs.get("name") or "").lower() == "local":
            self.links.append(attrs.get("value") or "")


def project_options(hhp):
    """[OPTIONS] as a dictionary and [FILES] as a list."""
    options, files, section = {}, [], None
    for line in hhp.read_text().splitlines():
        line = line.strip()
        if not line or line.startswith(";"):
            continue
        if line.startswith("["):
            section = line.strip("[]").upper()
        elif section == "OPTIONS" and "=" in line:
            key, value = line.split("=", 1)
            options[key.strip()] = value.strip()
        elif section == "FILES":
            files.append(line)
    return options, files


def main(chm, sources):
    failures = []
    options, files = project_options(sources / "help.hhp")
    topics = sorted(p.name for p in sources.glob("*.htm"))
    for topic in topics:
        if topic not in files:
            failures.append(f"{topic} is not in help.hhp's [FILES]")

    with tempfile.TemporaryDirectory() as folder:
        out = pathlib.Path(folder)
        result = subprocess.run(["extract_chmLib", str(chm), str(out)], capture_output=True, text=True)
        if result.returncode != 0:
            print(result.stdout, result.stderr)
            return [f"extract_chmLib failed with {result.returncode}"]
        contents = options.get("Contents file", "")
        for name in files + [contents]:
            extracted = out / name
            if not extracted.is_file():
                failures.append(f"{name} did not come back out of the CHM")
            elif extracted.read_bytes() != (sources / name).read_bytes():
                failures.append(f"{name} came back different")
        system = (out / "#SYSTEM").read_bytes() if (out / "#SYSTEM").is_file() else b""
        for wanted in (options.get("Default topic", ""), options.get("Title", "")):
            if not wanted or wanted.encode() not in system:
                failures.append(f"#SYSTEM lacks {wanted!r}")

        checked = 0
        for page in [*(out / t for t in topics), out / contents]:
            if not page.is_file():
                continue
            collector = LinkCollector()
            collector.feed(page.read_text(encoding="latin-1"))
            for link in collector.links:
                target = urllib.parse.urlsplit(link)
                if target.scheme in ("http", "https", "mailto"):
                    continue
                checked += 1
                path = urllib.parse.unquote(target.path)
                if target.scheme or not path or path.startswith("/") or not (out / path).is_file():
                    failures.append(f"{page.name}: link {link!r} names no file of the help")
                elif target.fragment:
                    anchor = re.search(rf'(id|name)="{re.escape(target.fragment)}"',
                                       (out / path).read_text(encoding="latin-1"))
                    if not anchor:
                        failures.append(f"{page.name}: link {link!r} names no anchor")
        if checked < len(topics):
            failures.append(f"only {checked} internal links found; the pages should link each other")
    return failures


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    problems = main(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]))
    for problem in problems:
        print("FAIL:", problem)
    if problems:
        sys.exit(1)
    print("help.chm: every topic decompiles unchanged and every internal link resolves")
