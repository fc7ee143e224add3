// The page's side of the browser back end (console/browser.cpp): draws the
// 80x25 grid the program hands over, queues key presses for it, and carries
// out printing, the hand-off to the main menu page and the program's end.
"use strict";

const tutorial = (() => {
  const columns = 80;
  const rows = 25;

  // The PC text palette, colour numbers 0 to 15.
  const palette = [
    "#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA", "#AA5500", "#AAAAAA",
    "#555555", "#5555FF", "#55FF55", "#55FFFF", "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF",
  ];

  // Keys with a name but a character code of their own. Every other named
  // key (arrows, function keys, Shift...) produces no character.
  const named_keys = { Enter: 13, Backspace: 8, Tab: 9, Escape: 27 };

  // Keys the browser would otherwise act on by scrolling or moving focus.
  const scrolling_keys = new Set([
    "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "PageUp", "PageDown", "Home", "End",
  ]);

  const pending = [];
  let waiting = null;
  let screen = null;
  let shown = null;
  let cursor = null;
  const row_elements = [];

  // Builds the grid: one element per row, the cursor above it.
  function build_grid() {
    screen = document.getElementById("screen");
    for (let row = 0; row < rows; ++row) {
      const line = document.createElement("div");
      line.className = "row";
      line.textContent = " ".repeat(columns);
      screen.appendChild(line);
      row_elements.push(line);
    }
    cursor = document.createElement("div");
    cursor.className = "cursor";
    cursor.setAttribute("aria-hidden", "true");
    screen.appendChild(cursor);
  }

  // The text of one run of cells: characters outside printable ASCII show as
  // blanks, so nothing the program stores can become markup.
  function run_text(cells, from, to) {
    let text = "";
    for (let i = from; i < to; ++i) {
      const ch = cells[i * 2];
      text += ch >= 32 && ch < 127 ? String.fromCharCode(ch) : " ";
    }
    return text;
  }

  // Whether row `r` of `cells` differs from what is drawn.
  function row_changed(cells, r) {
    if (!shown) return true;
    for (let i = r * columns * 2; i < (r + 1) * columns * 2; ++i)
      if (cells[i] !== shown[i]) return true;
    return false;
  }

  // Redraws the rows that changed from the cells (character, then colours:
  // text colour in the low four bits, background above), one span per run
  // of cells in the same colours; then places the cursor.
  function present(cells, column, row) {
    if (!screen) build_grid();
    for (let r = 0; r < rows; ++r) {
      if (!row_changed(cells, r)) continue;
      const line = row_elements[r];
      const i = r * columns;
      const spans = [];
      let start = 0;
      for (let c = 1; c <= columns; ++c) {
        if (c < columns && cells[(i + c) * 2 + 1] === cells[(i + start) * 2 + 1]) continue;
        const attribute = cells[(i + start) * 2 + 1];
        const span = document.createElement("span");
        span.style.color = palette[attribute & 15];
        span.style.backgroundColor = palette[(attribute >> 4) & 7];
        span.textContent = run_text(cells, i + start, i + c);
        spans.push(span);
        start = c;
      }
      line.replaceChildren(...spans);
    }
    shown = Uint8Array.from(cells);
    cursor.style.left = `${column - 1}ch`;
    cursor.style.top = `calc(${row - 1} * var(--row-height))`;
    const under = cells[((row - 1) * columns + column - 1) * 2 + 1];
    cursor.style.backgroundColor = palette[under & 15];
    // Restart the blink so the cursor is on as soon as it moves.
    cursor.classList.remove("blink");
    void cursor.offsetWidth;
    cursor.classList.add("blink");
  }

  // The console's key code for a key press, or null for a key that produces
  // no character. Keys held with Ctrl, Alt or Meta stay the browser's, but
  // AltGr (reported as Ctrl and Alt on some systems) types characters.
  function key_code(event) {
    if (event.isComposing) return null;
    const altgr = event.getModifierState?.("AltGraph");
    if (!altgr && (event.ctrlKey || event.altKey || event.metaKey)) return null;
    if (event.key in named_keys) return named_keys[event.key];
    if (event.key.length !== 1) return null;
    const code = event.key.charCodeAt(0);
    return code >= 32 && code < 256 ? code : null;
  }

  function on_key(event) {
    const code = key_code(event);
    if (code === null) {
      if (scrolling_keys.has(event.key)) event.preventDefault();
      return;
    }
    event.preventDefault();
    if (waiting) {
      const resolve = waiting;
      waiting = null;
      resolve(code);
    } else {
      pending.push(code);
    }
  }

  // The oldest pending key, or the next one pressed.
  function next_key() {
    if (pending.length > 0) return Promise.resolve(pending.shift());
    return new Promise((resolve) => { waiting = resolve; });
  }

  // Prints the listing through the browser's print dialog: a hidden frame
  // holding it as preformatted text. Resolves 1 once the dialog has closed,
  // 0 when the frame could not print.
  function print(bytes) {
    const text = new TextDecoder("latin1").decode(bytes);
    document.getElementById("listing")?.remove();
    const frame = document.createElement("iframe");
    frame.id = "listing";
    frame.className = "listing";
    frame.setAttribute("aria-hidden", "true");
    frame.tabIndex = -1;
    document.body.appendChild(frame);
    return new Promise((resolve) => {
      try {
        const doc = frame.contentDocument;
        doc.open();
        doc.write("<!doctype html><title>Sentences</title><pre></pre>");
        doc.close();
        doc.querySelector("pre").textContent = text;
        frame.contentWindow.focus();
        frame.contentWindow.print();
        resolve(1);
      } catch (error) {
        console.warn("printing failed:", error);
        resolve(0);
      } finally {
        window.focus();
      }
    });
  }

  // Replaces this page by the page of program `name` from the same folder
  // ("KAV.EXE" is kav.html). Resolves only on failure, with the reason:
  // 1 the page is not there, 2 access denied, 3 the server could not be
  // reached or answered otherwise.
  async function start_program(name) {
    const page = new URL(`${name.replace(/\.exe$/i, "").toLowerCase()}.html`, location.href);
    if (page.protocol === "http:" || page.protocol === "https:") {
      let response;
      try {
        response = await fetch(page, { method: "HEAD", cache: "no-store" });
      } catch {
        return 3;
      }
      if (response.status === 404 || response.status === 410) return 1;
      if (response.status === 401 || response.status === 403) return 2;
      if (!response.ok) return 3;
    }
    window.removeEventListener("keydown", on_key, true);
    location.replace(page);
    return new Promise(() => {});
  }

  function report(line) {
    console.warn(line);
  }

  // The program has ended: the grid stays as it was left, the cursor stops
  // and a link offers a fresh start.
  function ended(status) {
    window.removeEventListener("keydown", on_key, true);
    cursor?.classList.remove("blink");
    cursor?.setAttribute("hidden", "");
    const restart = document.getElementById("restart");
    restart.querySelector("a").href = location.pathname;
    restart.hidden = false;
    document.body.dataset.ended = String(status);
    document.dispatchEvent(new CustomEvent("tutorial-ended", { detail: status }));
  }

  window.addEventListener("keydown", on_key, true);
  document.addEventListener("DOMContentLoaded", () => { if (!screen) build_grid(); });

  return { present, nextKey: next_key, print, startProgram: start_program, report, ended, palette };
})();
