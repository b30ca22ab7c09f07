"""Character variant maps for the text generators: OpenCC's published
conversions (run through Debian's opencc program, one character or name per
line so that only its character and phrase tables decide) and Unicode's Unihan
variant data as a fallback."""
import bz2
import subprocess

UNIHAN_VARIANTS = "/usr/share/unicode/Unihan_Variants.txt.bz2"


def opencc(config, texts):
    """Each text converted with the OpenCC configuration `config` (e.g. "s2t.json")."""
    texts = list(texts)
    result = subprocess.run(["opencc", "-c", config], input="\n".join(texts) + "\n", capture_output=True,
                            text=True, encoding="utf-8", check=True)
    lines = result.stdout.split("\n")[:len(texts)]
    if len(lines) != len(texts):
        raise RuntimeError(f"opencc {config} returned {len(lines)} lines for {len(texts)}")
    return dict(zip(texts, lines))


def opencc_chars(config, code_points):
    """Code point -> code point for the characters that OpenCC turns into one other character."""
    converted = opencc(config, (chr(u) for u in code_points))
    return {ord(k): ord(v) for k, v in converted.items() if len(v) == 1 and v != k}


def unihan_variants(fields=("kTraditionalVariant", "kSemanticVariant", "kZVariant")):
    """Code point -> variants listed in the given Unihan fields, in field order."""
    variants = {}
    with bz2.open(UNIHAN_VARIANTS, "rt", encoding="utf-8") as f:
        for line in f:
            if not line.startswith("U+"):
                continue
            source, field, values = line.rstrip("\n").split("\t")
            if field not in fields:
                continue
            listed = variants.setdefault(int(source[2:], 16), {})
            listed[field] = [int(v.split("<")[0][2:], 16) for v in values.split()]
    return {u: [v for field in fields for v in listed.get(field, [])] for u, listed in variants.items()}
