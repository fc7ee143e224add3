// The first script of a program's page, in its head: the program's
// WebAssembly (named by this script's data-program) asked for with the
// page's first files and compiled as it arrives, which tutorial.js hands to
// the program; and the page's notice when tutorial.js cannot be loaded.
"use strict";

var early_program = { file: `${document.currentScript.dataset.program}.wasm`, compiled: null };
if (typeof WebAssembly === "object" && WebAssembly.compileStreaming && /^https?:$/.test(location.protocol)) {
  early_program.compiled = WebAssembly.compileStreaming(fetch(early_program.file, { credentials: "same-origin" }));
  early_program.compiled.catch(() => {});
}

// A script that fails to load fires "error" on its element only, which a
// listener on the window sees while capturing.
window.addEventListener("error", (event) => {
  const element = event.target;
  if (element instanceof HTMLScriptElement && new URL(element.src, location.href).pathname.endsWith("/tutorial.js"))
    document.getElementById("trouble").hidden = false;
}, true);
