# Writes SITE/sizes.json: the bytes of the game's two downloads, for the page's loading bar.
file(SIZE ${SITE}/obstacle-rush.wasm wasm)
file(SIZE ${SITE}/obstacle-rush.data data)
file(WRITE ${SITE}/sizes.json "{\"wasm\": ${wasm}, \"data\": ${data}}\n")
