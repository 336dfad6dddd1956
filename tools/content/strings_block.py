"""One helper's own block of data/strings.ini: replaced in place of the old one (moved to the
end), every other helper's lines kept."""
import os


def write_block(data_folder, begin, end, strings):
    path = os.path.join(data_folder, "strings.ini")
    with open(path) as f:
        text = f.read()
    if begin in text and end in text:
        a = text.index(begin)
        b = text.index(end) + len(end)
        if b < len(text) and text[b] == "\n":
            b += 1
        text = text[:a] + text[b:]
    if not text.endswith("\n"):
        text += "\n"
    block = begin + "\n" + "".join("%s = %s\n" % kv for kv in strings) + end + "\n"
    with open(path, "w", newline="\n") as f:
        f.write(text + block)
