#!/bin/sh
# The text check on a small tree: it passes converted and marked literals and fails, naming the
# place, on each way a UTF-8 literal can reach the user unconverted.
set -eu

check=$(cd "$(dirname "$0")" && pwd)/check_texts.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A tree whose one source holds every form the check lets pass.
makeTree() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree/sale" "$work/tree/tests" "$work/tree/build"
    cat >"$work/tree/sale/good.cpp" <<'SOURCE'
// Kommentti: ääkköset kommentissa eivät ole tekstiä. "Ä"
/* Lohkokommentti "Käteinen"
   jatkuu "Ö" */
void f() {
    show("Käteinen"_w);
    show(platform::w("Kortti ä"));
    show("Rivi " + name + " ei ole sallittu. Päivitä "
         "tiedosto."_w);
    const char* const kCaptions[] = {"Määrittelyt"_utf8, "Raportointi"};
    char quote = '"';
    show("ascii only", 'ä');
    std::cerr << "näyttö ei vastaa\n"_utf8;
}
SOURCE
    # Tests and build trees are not the program.
    printf 'void t() { show("Käteinen"); }\n' >"$work/tree/sale/good_test.cpp"
    printf 'void t() { show("Käteinen"); }\n' >"$work/tree/tests/helper.cpp"
    printf 'void t() { show("Käteinen"); }\n' >"$work/tree/build/generated.cpp"
}

. "$(dirname "$check")/check_expect.sh"

makeTree
expect "converted and marked literals pass" 0 "text check: 1 files, faults: 0"

makeTree
cat >"$work/tree/sale/bad.cpp" <<'SOURCE'
void g() {
    till.boxes.input("Anna vientiselite", "Käteisnosto/pano", "");
    show("Tiedoston " + name + " rivillä " + std::to_string(n) + " virhe."_w);
    show("Merkintä korjattiin: "_w + std::to_string(start) + ") jälkeisestä tapahtumasta");
    show("Ensimmäinen osa "
         "ja toinen");
    const char* label = "Hälytysraja";  // "ä"_w in a comment does not convert it
}
SOURCE
expect "unconverted literals are named by file and line" 1 \
    'sale/bad.cpp:2: "Käteisnosto/pano"' \
    'sale/bad.cpp:3: " rivillä "' \
    'sale/bad.cpp:4: ") jälkeisestä tapahtumasta"' \
    'sale/bad.cpp:5: "Ensimmäinen osa "' \
    'sale/bad.cpp:7: "Hälytysraja"' \
    "text check: 2 files, faults: 5"

[ "$failures" -eq 0 ]
