// The page's side of the browser back end (browser/browser.cpp): draws the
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

  // Keys typed ahead of the program's reads, the next one at pending_next:
  // taken by index, so a long paste is read in linear time.
  let pending = [];
  let pending_next = 0;
  let waiting = null;
  let screen = null;
  let shown = null;
  let cursor = null;
  // The cursor's cell, counted from 0.
  let cursor_cell = { column: 0, row: 0 };
  let blink_again = false;
  const row_elements = [];
  // Set once the page has found it cannot run (trouble).
  let in_trouble = false;

  // Builds the grid: one element per row, the cursor above it.
  function build_grid() {
    screen = document.getElementById("screen");
    for (let row = 0; row < rows; ++row) {
      const line = document.createElement("div");
      line.className = "row";
      line.style.setProperty("--row", row);
      line.textContent = " ".repeat(columns);
      screen.appendChild(line);
      row_elements.push(line);
    }
    cursor = document.createElement("div");
    cursor.className = "cursor";
    cursor.setAttribute("aria-hidden", "true");
    screen.appendChild(cursor);
    build_field();
    build_key_bar();
    fit();
    window.addEventListener("resize", fit);
    window.visualViewport?.addEventListener("resize", fit);
    document.fonts?.ready.then(fit);
    // What stands beside the grid changes size (the touch keys wrap, the end
    // of program line shows): fitted again at the next frame, outside the
    // observer's own round.
    if (typeof ResizeObserver === "function") {
      let refit = 0;
      const watcher = new ResizeObserver(() => {
        refit ||= requestAnimationFrame(() => {
          refit = 0;
          fit();
        });
      });
      for (const element of screen.parentElement.children)
        if (element !== screen && element.id !== "turn-hint") watcher.observe(element);
    }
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
    if (in_trouble) return;   // the notice stays in the grid's place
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
        span.style.setProperty("--cell-background", palette[(attribute >> 4) & 7]);
        span.textContent = run_text(cells, i + start, i + c);
        spans.push(span);
        start = c;
      }
      line.replaceChildren(...spans);
    }
    if (!shown) {
      shown = new Uint8Array(cells.length);
      guard_work(true);
    }
    shown.set(cells);
    cursor_cell = { column: column - 1, row: row - 1 };
    cursor.style.left = `${column - 1}ch`;
    cursor.style.top = `calc(${row - 1} * var(--row-height))`;
    const under = cells[((row - 1) * columns + column - 1) * 2 + 1];
    cursor.style.backgroundColor = palette[under & 15];
    // Restart the blink so the cursor is on as soon as it moves: a new
    // animation name starts the animation afresh without the forced layout
    // that taking the old one off and on again would cost.
    blink_again = !blink_again;
    cursor.classList.toggle("blink", !blink_again);
    cursor.classList.toggle("blink-again", blink_again);
    // Screen readers hear the new screen from announce.js.
    if (typeof announcer !== "undefined") announcer.present(cells, column, row);
    keep_in_view();
  }

  // The console's code for a key as KeyboardEvent.key names it (a character,
  // or "Enter", "Backspace"...), or null for a key that produces no character.
  function code_for(key) {
    if (key in named_keys) return named_keys[key];
    if (key.length !== 1) return null;
    const code = key.charCodeAt(0);
    return code >= 32 && code < 256 ? code : null;
  }

  // The console's key code for a key press, or null for a key that produces
  // no character. Keys held with Ctrl, Alt or Meta stay the browser's, but
  // AltGr (reported as Ctrl and Alt on some systems) types characters.
  function key_code(event) {
    if (event.isComposing) return null;
    const altgr = event.getModifierState?.("AltGraph");
    if (!altgr && (event.ctrlKey || event.altKey || event.metaKey)) return null;
    return code_for(event.key);
  }

  // Hands a key to the program's read, or queues it for the next one.
  function queue_key(code) {
    if (waiting) {
      const resolve = waiting;
      waiting = null;
      end_wait(code);
      resolve(code);
    } else {
      pending.push(code);
    }
  }

  // The code of the key now held down, once it has been queued: a browser
  // that also reports it as typed text must not queue it twice.
  let held = null;

  function on_key(event) {
    if (event.key === "Enter" && (event.isComposing || composing)) {
      event.preventDefault();
      if (!composition_closed) enter_after_composition();
      return;
    }
    const code = key_code(event);
    held = code;
    if (code === null) {
      if (scrolling_keys.has(event.key)) event.preventDefault();
      return;
    }
    event.preventDefault();
    queue_key(code);
  }

  function on_key_up() {
    held = null;
  }

  // On-screen keyboards. A tablet opens its keyboard only for a text field,
  // so a field hidden under the grid takes the focus when the grid is
  // tapped. What the keyboard types there goes through the same translation
  // and queue as key presses: characters as typed, Enter for a line break,
  // Backspace for a deletion, nothing else. Keys already taken as key presses
  // never reach the field (their default action is suppressed); those that
  // do are the keyboard's own ("Unidentified", code 229), and the field is
  // emptied after each edit so it never grows.
  let field = null;
  let composing = false;
  // Codes queued from the text of the composition in progress: a word the
  // keyboard is still composing is typed as it grows and corrected as it
  // changes, the field keeping it until the composition ends.
  let composed = [];
  // Set from an Enter that ended a composition until the keyboard's own end
  // of it: what the keyboard still sends for that word is not typed again.
  let composition_closed = false;
  let last_pointer = "";
  // Whether an answer was asked for when the last tap began.
  let answer_at_press = null;

  // The codes for a run of typed text; a line break in it is Enter.
  function text_codes(text) {
    const codes = [];
    for (const ch of text) {
      const code = code_for(ch === "\n" || ch === "\r" ? "Enter" : ch);
      if (code !== null) codes.push(code);
    }
    return codes;
  }

  // The codes an edit of the field stands for: `value` is the field's text
  // after it, `data` the text the edit reports.
  function edit_codes(type, data, value) {
    switch (type) {
      case "insertLineBreak":
      case "insertParagraph":
        return [named_keys.Enter];
      case "deleteContentBackward":
        return [named_keys.Backspace];
      case "insertText":
      case "insertFromComposition":
      case "insertCompositionText":
      case "":
      case undefined:
        return text_codes(value || data || "");
      default:
        return [];   // pastes, drops, deletions forward, formatting...
    }
  }

  // Queues the codes of one edit, unless they are the key press just queued
  // coming back as text.
  function queue_edit(codes) {
    if (held !== null && codes.length === 1 && codes[0] === held) {
      held = null;
      return;
    }
    codes.forEach(queue_key);
  }

  // Brings the keys queued for the composition up to `codes`: Backspace over
  // what no longer matches, then what is new.
  function follow_composition(codes) {
    let same = 0;
    while (same < composed.length && same < codes.length && composed[same] === codes[same]) ++same;
    for (let i = same; i < composed.length; ++i) queue_key(named_keys.Backspace);
    codes.slice(same).forEach(queue_key);
    composed = codes;
  }

  // An edit that can be cancelled is taken here and cancelled, so nothing
  // enters the field; a composition's edits cannot be and come to on_input.
  function on_before_input(event) {
    if (composition_line_break(event)) {
      if (event.cancelable) event.preventDefault();
      return;
    }
    if (composing || event.isComposing || !event.cancelable) return;
    event.preventDefault();
    queue_edit(edit_codes(event.inputType, event.data, ""));
  }

  function on_input(event) {
    // Some browsers remove the composed text before inserting it for good.
    if (event.inputType === "deleteCompositionText") return;
    if (composition_line_break(event)) return;
    if (composition_closed && (event.isComposing || /Composition/.test(event.inputType))) {
      field.value = "";   // the rest of a word already typed
      return;
    }
    if (composing) {
      follow_composition(text_codes(field.value));
      return;
    }
    queue_edit(edit_codes(event.inputType, event.data, field.value));
    field.value = "";
  }

  function on_composition_start() {
    composing = true;
    composition_closed = false;
    composed = [];
  }

  function on_composition_end() {
    if (composition_closed) {
      composition_closed = false;
      field.value = "";
      return;
    }
    follow_composition(text_codes(field.value));
    composing = false;
    composed = [];
    field.value = "";
  }

  // Ends the keyboard's composition where it stands: the word (`word`, or as
  // far as it has been typed when null) is typed, and what the keyboard
  // still sends for it is not (emptying the field ends the composition).
  function close_composition(word = field.value) {
    if (word !== null) follow_composition(text_codes(word));
    composing = false;
    composed = [];
    composition_closed = true;
    field.value = "";
  }

  // Enter pressed while the keyboard composes a word: the word is typed, the
  // composition ended, then the Enter goes in, so the answer is submitted
  // with the word in it.
  function enter_after_composition(word) {
    close_composition(word);
    queue_key(named_keys.Enter);
    held = named_keys.Enter;
  }

  // Whether an edit brings a line break during a composition: an Enter, or
  // a keyboard committing the word with a line break. The first such edit
  // ends the composition and submits; any other is that Enter's own.
  function composition_line_break(event) {
    const type = event.inputType;
    const data = event.data ?? "";
    const composition = /Composition/.test(type);
    const line_break = type === "insertLineBreak" || type === "insertParagraph" ||
      (composition && /[\r\n]/.test(data));
    if (!line_break || !(composing || event.isComposing || composition_closed)) return false;
    if (!composition_closed) {
      // The text before the break is the word; without any, the word is the
      // field's text, unless the break has already replaced it there.
      const before = composition ? data.split(/[\r\n]/)[0] : "";
      enter_after_composition(before || (composition && event.type === "input" ? null : field.value));
    }
    return true;
  }

  // While an answer is asked for, a tap anywhere on the page (touch or pen,
  // not the mouse, so text on the grid can still be selected) focuses the
  // field; focusing it afresh reopens a keyboard the student closed while
  // the field kept the focus. A tap on the key bar then keeps the focus where
  // it is: the bar's keys do not take it, and the keyboard stays as it was.
  // On a screen that takes letters the keys are on the bar: a tap focuses
  // nothing and closes a keyboard left open. Key presses of a hardware
  // keyboard are taken on every screen, focus or not.
  function on_pointer_down(event) {
    last_pointer = event.pointerType;
    answer_at_press = answer_wanted;
    if (bar?.contains(event.target)) event.preventDefault();
  }

  function on_tap(event) {
    const pointer = event.pointerType || last_pointer;
    if (pointer !== "touch" && pointer !== "pen") return;
    // As the wait was when the finger came down: a bar key may have brought
    // the next wait before this.
    const wanted = answer_at_press ?? answer_wanted;
    answer_at_press = null;
    if (!wanted) {
      if (document.activeElement === field) field.blur();
      return;
    }
    const on_bar = bar?.contains(event.target);
    if (on_bar && document.activeElement === field) return;
    if (document.activeElement === field) field.blur();
    field.focus({ preventScroll: true });
  }

  // The grid's size. Its characters are as large as the visible part of the
  // window allows (the visual viewport, so an on-screen keyboard counts, at
  // the page's scale so a pinch zoom does not shrink them), less what stands
  // beside the grid in the page, between a readable smallest and a largest
  // size in rem, so the browser's font setting moves both. A desktop
  // browser's zoom changes the device pixels per CSS pixel and leaves the
  // window as large on screen: there the grid is fitted to the window's size
  // in device pixels, so that zooming in enlarges the text by the zoom
  // (panning once the grid no longer fits) while a window made smaller still
  // shrinks it. Touch screens zoom by pinching, and are fitted by CSS pixels.
  // On a touch screen too small for the grid at the smallest size with the
  // key bar under it (a phone held sideways), the keys stand beside the grid
  // instead when the whole grid then fits with characters of at least
  // whole_rem. Where even the smallest size does not fit, the page pans,
  // keeping the cursor in view. Rows are whole device pixels high, so they
  // join without seams at an even pitch.
  const smallest_rem = 0.75;
  const whole_rem = 0.625;
  const largest_rem = 1.4;
  const row_em = 1.25;
  // The narrowest column of keys beside the grid: three keys abreast.
  const beside_rem = 9.5;
  // Set while the grid does not fit in the visible part of the window.
  let panning = false;
  let turn_hint = null;
  // The width given to the keys beside the grid, 0 while they are under it,
  // and their height when they last stood under it.
  let beside_width = 0;
  let keys_under = 0;
  // Set once the program has ended: nothing more to fit the view to.
  let program_ended = false;

  // The height of what stands above and below the grid in its column (the
  // end of program line, touch controls...), but not the hint fit() shows.
  function height_around(grid) {
    let height = 0;
    for (const element of grid.parentElement.children) {
      if (element === grid || element === turn_hint) continue;
      const style = getComputedStyle(element);
      if (style.display === "none" || style.position === "absolute" || style.position === "fixed") continue;
      height += element.getBoundingClientRect().height + parseFloat(style.marginTop) + parseFloat(style.marginBottom);
    }
    return height;
  }

  function fit() {
    if (!screen || screen.hidden) return;
    const root = document.documentElement;
    const view = window.visualViewport;
    const scale = view?.scale ?? 1;
    const width = screen.parentElement.clientWidth + beside_width;
    const height = view ? view.height * scale : root.clientHeight;
    root.style.setProperty("--view-height", `${height}px`);
    // A keyboard covering the page may leave the visible part scrolled down.
    root.style.setProperty("--view-top", `${scale > 1.01 ? 0 : view?.offsetTop ?? 0}px`);
    const rem = parseFloat(getComputedStyle(root).fontSize);
    const font_now = parseFloat(getComputedStyle(screen).fontSize);
    const advance = screen.getBoundingClientRect().width / columns / font_now;
    const ratio = window.devicePixelRatio || 1;
    const keys = document.querySelector(".touch-keys");
    const touch = matchMedia("(pointer: coarse)").matches;
    const on_screen = touch ? 1 : ratio;
    const around = height_around(screen);
    // With the keys under the grid (or without keys): as large as fits. Where
    // they stand beside it, they count as high as they last were under it.
    if (!beside_width && keys) keys_under = keys_in_flow(keys);
    const room_under = height - around - (beside_width ? keys_under : 0);
    const fitted = Math.min(width / (columns * advance), room_under / (rows * row_em)) * on_screen;
    const smallest = smallest_rem * rem;
    let font = Math.min(Math.max(fitted, smallest), largest_rem * rem);
    let room = room_under;
    let side = 0;
    // An on-screen keyboard open (the visual viewport well short of the
    // window) keeps the keys under the grid.
    const keyboard_open = view && height < window.innerHeight * 0.85;
    if (touch && keys && !program_ended && !keyboard_open && fitted < smallest &&
        getComputedStyle(keys).display !== "none") {
      // The keys beside the grid, the grid as high as the visible part.
      const room_beside = height - around + (beside_width ? 0 : keys_under);
      const beside = Math.min((width - beside_rem * rem) / (columns * advance), room_beside / (rows * row_em));
      if (beside >= whole_rem * rem) {
        font = Math.min(beside, largest_rem * rem);
        room = room_beside;
        side = Math.floor(width - columns * advance * font - 1);
      }
    }
    if (side !== beside_width) {
      beside_width = side;
      document.body.classList.toggle("keys-beside", side > 0);
      root.style.setProperty("--beside-width", `${side}px`);
    }
    const pitch = Math.max(1, Math.floor(font * row_em * ratio)) / ratio;
    root.style.setProperty("--grid-font", `${font}px`);
    root.style.setProperty("--row-height", `${pitch}px`);
    const grid_width = columns * advance * font;
    panning = grid_width > width - side + 0.5 || rows * pitch > room + 0.5;
    turn_hint ??= document.getElementById("turn-hint");
    if (turn_hint) {
      turn_hint.hidden = program_ended || !(fitted < smallest && grid_width > width && !side &&
                           matchMedia("(orientation: portrait) and (pointer: coarse)").matches);
    }
    keep_in_view();
  }

  // The height the touch controls take in the column under the grid.
  function keys_in_flow(keys) {
    const style = getComputedStyle(keys);
    if (style.display === "none") return 0;
    return keys.getBoundingClientRect().height + parseFloat(style.marginTop) + parseFloat(style.marginBottom);
  }

  let view_check = 0;

  // Once the frame is laid out, scrolls the page so that the cursor's cell
  // is in the visible part of the window. Sideways the view moves only as
  // far as an answer's cursor needs, and otherwise shows column 1, so that
  // each new screen opens at its left edge; up and down, as little as brings
  // the cursor's row into view. Nothing to do while the whole grid fits.
  function keep_in_view() {
    if (!panning || view_check) return;
    view_check = requestAnimationFrame(() => {
      view_check = 0;
      if (!panning || !shown || cursor.hidden) return;
      const area = screen.parentElement;
      const { left, top } = area.getBoundingClientRect();
      const width = area.clientWidth;
      const height = area.clientHeight;
      const grid = screen.getBoundingClientRect();
      const cell_width = grid.width / columns;
      const pitch = grid.height / rows;
      const { column, row } = cursor_cell;
      const grid_left = grid.left - left + area.scrollLeft;
      const cell_right = grid_left + (column + 1) * cell_width;
      const x = answer_wanted ? Math.max(0, Math.ceil(cell_right - width)) : 0;
      const cell_top = grid.top + row * pitch;
      let dy = 0;
      // The key bar stands over the bottom of the visible part meanwhile.
      const keys = document.querySelector(".touch-keys");
      const bottom = keys && !beside_width && getComputedStyle(keys).display !== "none"
        ? Math.min(top + height, keys.getBoundingClientRect().top) : top + height;
      if (cell_top < top) dy = cell_top - top;
      else if (cell_top + pitch > bottom) dy = cell_top + pitch - bottom;
      const dx = Math.min(x, area.scrollWidth - width) - area.scrollLeft;
      if (Math.abs(dx) >= 1 || Math.abs(dy) >= 1) area.scrollBy(Math.round(dx), Math.ceil(dy));
    });
  }

  // Whether the field has the focus, kept from its events: asked for at
  // every key read.
  let field_focused = false;

  function on_field_focus(focused) {
    field_focused = focused;
    show_hint();
  }

  function build_field() {
    field = document.createElement("input");
    field.type = "text";
    field.className = "keys";
    field.tabIndex = -1;
    field.setAttribute("aria-label", "Type here");
    for (const [name, value] of Object.entries({
      autocomplete: "off", autocorrect: "off", autocapitalize: "off", spellcheck: "false",
      enterkeyhint: "enter", inputmode: "text",
    })) field.setAttribute(name, value);
    field.addEventListener("beforeinput", on_before_input);
    field.addEventListener("input", on_input);
    field.addEventListener("compositionstart", on_composition_start);
    field.addEventListener("compositionend", on_composition_end);
    field.addEventListener("focus", () => on_field_focus(true));
    field.addEventListener("blur", () => on_field_focus(false));
    screen.appendChild(field);
    document.addEventListener("pointerdown", on_pointer_down);
    document.addEventListener("click", on_tap);
  }

  // Keys are no longer taken: the field lets go of the focus (closing the
  // keyboard) and taps on the page leave it alone; the key bar goes.
  function stop_keys() {
    window.removeEventListener("keydown", on_key, true);
    window.removeEventListener("keyup", on_key_up, true);
    document.removeEventListener("click", on_tap);
    if (field) {
      field.blur();
      field.disabled = true;
    }
    offer_keys(undefined, false);
  }

  // Touch devices get a bar of keys under the grid (shown only for a coarse
  // pointer, by the style sheet): the keys the program's current wait takes,
  // as it reports them, and a hint to tap when an answer is asked for and
  // the keyboard has nowhere to type. Between waits the keys do nothing, so
  // a key is never offered to a wait that would refuse it.
  let bar = null;
  let hint = null;
  let offered = null;     // the keys on the bar, as one string
  // The wait they were offered for, whether they are taken now, and whether
  // Backspace is shown as doing nothing.
  let offered_letters = null;
  let offered_answer = false;
  let bar_waiting = false;
  let backspace_empty = null;
  let answer_wanted = false;
  // The cursor's cell where the answer being typed began: while the cursor
  // is back there the answer is empty and Backspace does nothing.
  let answer_start = null;

  function build_key_bar() {
    bar = document.getElementById("key-bar");
    hint = document.getElementById("tap-hint");
    bar?.addEventListener("click", on_bar_key);
  }

  // The keys of a wait: each letter (`letters`, upper case, may be
  // undefined when the program does not say), then Enter and Backspace for
  // an answer (`typing`). Unknown keys offer none.
  function offer_keys(letters, typing) {
    answer_wanted = Boolean(typing) && letters !== undefined;
    // The keyboard closes once the program asks for letters.
    if (!answer_wanted && letters !== undefined && field_focused) field.blur();
    show_hint();
    if (!bar) return;
    // The same wait as the last one (a paste read key by key): the same keys.
    if (letters !== offered_letters || answer_wanted !== offered_answer) {
      offered_letters = letters;
      offered_answer = answer_wanted;
      build_keys(letters);
    }
    if (!answer_wanted) answer_start = null;
    else answer_start ??= cursor_cell.row * columns + cursor_cell.column;
    const empty = answer_wanted && answer_start === cursor_cell.row * columns + cursor_cell.column;
    if (answer_wanted && empty !== backspace_empty) {
      backspace_empty = empty;
      bar.lastElementChild.setAttribute("aria-disabled", String(empty));
    }
    set_waiting(offered !== "");
  }

  // Shows whether the bar's keys are taken now.
  function set_waiting(on) {
    if (bar && on !== bar_waiting) bar.classList.toggle("waiting", (bar_waiting = on));
  }

  // The bar's keys for `letters`, then Enter and Backspace for an answer.
  function build_keys(letters) {
    const keys = letters === undefined ? [] : [...new Set(String(letters).toUpperCase())];
    if (answer_wanted) keys.push("Enter", "Backspace");
    const wanted = keys.join(" ");
    if (wanted !== offered) {
      offered = wanted;
      backspace_empty = null;
      bar.replaceChildren(...keys.map((key) => {
        const button = document.createElement("button");
        button.type = "button";
        button.className = "key";
        button.tabIndex = -1;
        button.textContent = key;
        button.dataset.code = String(key.length === 1 ? key.charCodeAt(0) : named_keys[key]);
        return button;
      }));
      bar.hidden = keys.length === 0;
    }
  }

  // The wait has its key (`code`): the bar's keys rest until the next one,
  // and after an Enter the next answer starts afresh.
  function end_wait(code) {
    set_waiting(false);
    if (code === named_keys.Enter) answer_start = null;
  }

  function on_bar_key(event) {
    const key = event.target.closest(".key");
    if (!key || !waiting || !bar.classList.contains("waiting")) return;
    if (key.getAttribute("aria-disabled") === "true") return;
    if (composing) close_composition();
    queue_key(Number(key.dataset.code));
  }

  function show_hint() {
    const hide = !answer_wanted || field_focused;
    if (hint && hint.hidden !== hide) hint.hidden = hide;
  }

  // The oldest pending key, or -1 when none is waiting. The program tells
  // which keys the wait takes (offer_keys).
  function take_key(letters, typing) {
    offer_keys(letters, typing);
    if (pending_next === pending.length) return -1;
    const code = pending[pending_next++];
    if (pending_next === pending.length) {
      pending = [];
      pending_next = 0;
    } else if (pending_next >= 4096 && pending_next * 2 >= pending.length) {
      pending = pending.slice(pending_next);
      pending_next = 0;
    }
    if (code === named_keys.Enter) answer_start = null;
    rest_unless_waiting();
    return code;
  }

  // A key taken at once: the bar's keys rest, unless the program is waiting
  // for the next key by the time it lets the page run again (a key read
  // after key read of a paste leaves them as they are).
  let rest_check = false;

  function rest_unless_waiting() {
    if (rest_check) return;
    rest_check = true;
    queueMicrotask(() => {
      rest_check = false;
      if (!waiting) set_waiting(false);
    });
  }

  // The oldest pending key, or the next one pressed.
  function next_key(letters, typing) {
    const code = take_key(letters, typing);
    if (code >= 0) return Promise.resolve(code);
    return new Promise((resolve) => { waiting = resolve; });
  }

  // Prints the listing through the browser's print dialog: a hidden frame
  // holding it as preformatted text. Resolves 1 once the dialog has closed,
  // 0 when the frame could not print.
  async function print(bytes) {
    const text = new TextDecoder("latin1").decode(bytes);
    // The dialog stops the page's drawing: the screen behind it must already
    // be painted.
    await painted();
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

  // Resolves once the browser has painted what the document now holds, or
  // after a moment in a page that paints no frames (a hidden tab).
  function painted() {
    return new Promise((resolve) => {
      const timer = setTimeout(resolve, 250);
      requestAnimationFrame(() => setTimeout(() => {
        clearTimeout(timer);
        resolve();
      }, 0));
    });
  }

  // While a program runs, leaving or reloading the page asks first: the
  // student's answers would be lost. Pages marked data-keeps-no-work (the
  // main menu) never ask.
  function keep_work(event) {
    event.preventDefault();
    event.returnValue = "";
  }

  function guard_work(on) {
    if (on && document.body?.dataset.keepsNoWork !== undefined) return;
    if (on) window.addEventListener("beforeunload", keep_work);
    else window.removeEventListener("beforeunload", keep_work);
  }

  // The address of program `name`'s page beside this one ("KAV.EXE" is
  // kav.html), with its argument list `args` as repeated argv parameters.
  function program_page(name, args = []) {
    const page = new URL(`${name.replace(/\.exe$/i, "").toLowerCase()}.html`, location.href);
    for (const arg of args) page.searchParams.append("argv", arg);
    return page;
  }

  // Whether a page is there to open: 0 it is, 1 it is not there, 2 access is
  // denied, 3 the server could not be reached or answered otherwise. Pages
  // not served over HTTP cannot be looked up and count as there. A host that
  // refuses HEAD (405, 501) is asked again with GET, whose body is dropped
  // as soon as its status has come.
  async function look_up(page) {
    if (page.protocol !== "http:" && page.protocol !== "https:") return 0;
    let response;
    try {
      response = await fetch(page, { method: "HEAD", cache: "no-store" });
      if (response.status === 405 || response.status === 501) {
        const stop = new AbortController();
        response = await fetch(page, { cache: "no-store", signal: stop.signal });
        stop.abort();
      }
    } catch {
      return 3;
    }
    if (response.ok) return 0;
    if (response.status === 404 || response.status === 410) return 1;
    if (response.status === 401 || response.status === 403) return 2;
    return 3;
  }

  // Replaces this page by the page of program `name` from the same folder,
  // started with the argument list `args`. Resolves only on failure, with
  // the reason look_up gives.
  async function start_program(name, args) {
    const page = program_page(name, args);
    const reason = await look_up(page);
    if (reason !== 0) return reason;
    guard_work(false);
    stop_keys();
    location.replace(page);
    return new Promise(() => {});
  }

  // Whether program `name`'s page is there beside this one.
  async function program_available(name) {
    return (await look_up(program_page(name))) === 0 ? 1 : 0;
  }

  // The reason a program gives for its end (a failed start of the main
  // menu): kept for the end screen, and the screen that shows it is painted
  // before the program goes on.
  let reason = "";

  async function report(line) {
    console.warn(line);
    reason = line;
    await painted();
  }

  // A link to `page` (a URL or location in this page's folder) by its file
  // name alone, so that it stays on this site whatever the path it came by
  // ("//host/x.html" would name another host).
  function page_link(page) {
    return `./${page.pathname.split("/").pop()}`;
  }

  // The end screen's second link: the main menu's page when there is one
  // (and this is not it), otherwise the start page.
  async function offer_way_on(link) {
    const menu = program_page("KAV.EXE");
    if (!reason && menu.pathname !== location.pathname && (await look_up(menu)) === 0) {
      link.href = page_link(menu);
      link.textContent = "Main Menu";
    } else {
      link.href = "index.html";
      link.textContent = "Start page";
    }
  }

  // The program has ended: the grid stays as it was left, the cursor stops
  // and a link offers a fresh start.
  async function ended(status) {
    program_ended = true;
    try {
      if (typeof TutorialResults === "object") TutorialResults.lms()?.ended?.(status);
    } catch {
      // the LMS's trouble never stops the page
    }
    guard_work(false);
    stop_keys();
    cursor?.classList.remove("blink", "blink-again");
    cursor?.setAttribute("hidden", "");
    const restart = document.getElementById("restart");
    restart.querySelector(".again").href = page_link(location);
    restart.querySelector(".reason").textContent = reason;
    await offer_way_on(restart.querySelector(".way-on"));
    restart.hidden = false;
    fit();
    document.body.dataset.ended = String(status);
    document.dispatchEvent(new CustomEvent("tutorial-ended", { detail: status }));
  }

  // An exercise's result, handed over before its score screen shows: kept
  // in the student's record on this device (results.js), which passes it on
  // to an LMS hosting the page. Nothing that goes wrong there reaches the
  // program.
  function result(r) {
    try {
      if (typeof TutorialResults === "object") TutorialResults.add(r);
    } catch {
      // the tutorial goes on without a record
    }
  }

  // The page cannot run: a plain-words notice takes the grid's place.
  function trouble(text) {
    if (in_trouble) return;
    in_trouble = true;
    guard_work(false);
    stop_keys();
    const notice = document.getElementById("trouble");
    if (!notice) return;
    notice.textContent = text;
    notice.hidden = false;
    for (const id of ["screen", "restart"]) {
      const element = document.getElementById(id);
      if (element) element.hidden = true;
    }
  }

  const reload_advice = "Check the connection, then reload the page.";

  function sheet_loaded(link) {
    try {
      return (link.sheet?.cssRules.length ?? 0) > 0;
    } catch {
      return false;
    }
  }

  // Why the program cannot run, found before it starts or as it fails.
  function check_surroundings() {
    if (location.protocol === "file:") {
      trouble("This page was opened from a file on disk, and browsers run the tutorial only " +
              "from a web server. Copy the folder of pages to a web server, or serve it from this " +
              "computer (with Python: python3 -m http.server --bind 127.0.0.1 in that folder, then " +
              "http://127.0.0.1:8000/), and open the page by its http:// or https:// address.");
    } else if (typeof WebAssembly !== "object") {
      trouble("This browser cannot run the tutorial: it has no WebAssembly, or WebAssembly " +
              "is turned off. Open the page in an up-to-date browser with WebAssembly allowed.");
    } else {
      // Style sheets have loaded or failed before this script runs; one that
      // failed has no rules, or none that may be read.
      for (const link of document.querySelectorAll('link[rel="stylesheet"]'))
        if (!sheet_loaded(link)) on_load_error({ target: link });
    }
  }

  // The program's script or the style sheet failed to load. Other files
  // (icons, the screen reader's and the offline helpers) do not stop the page.
  function on_load_error(event) {
    const element = event.target;
    const address = element?.src || element?.href;
    if (!address) return;
    const file = new URL(address, location.href).pathname.split("/").pop();
    const program_script = location.pathname.split("/").pop().replace(/(\.html)?$/, ".js");
    const needed = (element instanceof HTMLScriptElement && file === program_script) ||
      (element instanceof HTMLLinkElement && element.rel === "stylesheet");
    if (needed) trouble(`A file this page needs (${file}) could not be loaded. ${reload_advice}`);
  }

  // The files the program's script asks for (its WebAssembly), by name.
  let program_file = null;

  function locate_file(path, prefix) {
    program_file = path;
    return prefix + path;
  }

  // The program itself stopped: its file failed to load or it could not go on.
  function on_abort(what) {
    const file = String(what).match(/[\w.-]+\.wasm/)?.[0] ?? program_file;
    if (/fetch|load/i.test(String(what))) {
      trouble(`A file this page needs (${file ?? "the program"}) could not be loaded. ${reload_advice}`);
    } else {
      trouble(`The program stopped on an internal error (${what}). Reload the page to start again.`);
    }
  }

  // The program's WebAssembly, which the page's own first script started to
  // compile as it arrives (early_program); where that failed (a server that
  // does not send it as WebAssembly, or a failed fetch) it is fetched again
  // and compiled once whole.
  function compile_program() {
    const early = globalThis.early_program;
    if (!early || typeof WebAssembly !== "object") return null;
    const fetch_program = () => fetch(early.file, { credentials: "same-origin" }).then((response) => {
      if (!response.ok) throw new Error(`failed to load ${early.file}: ${response.status}`);
      return response;
    }, (error) => {
      throw new Error(`failed to load ${early.file}: ${error.message}`);
    });
    return (early.compiled ?? Promise.reject(new Error("not compiled yet")))
      .catch(() => fetch_program().then((response) => response.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes)));
  }

  // Hands the compiled program to the program's script when it asks for it.
  function instantiate_wasm(compiled) {
    return (imports, receive) => {
      compiled
        .then((program) => WebAssembly.instantiate(program, imports).then((instance) => receive(instance, program)))
        .catch((error) => on_abort(error.message ?? error));
      return {};
    };
  }

  // The program's module: its argument list from the page's argv parameters
  // (program_page), its WebAssembly compiled early, and its failures shown as
  // notices.
  const args = new URLSearchParams(location.search).getAll("argv");
  const module = (globalThis.Module = globalThis.Module ?? {});
  if (args.length > 0) {
    module.thisProgram = args[0];
    module.arguments = args.slice(1);
  }
  module.onAbort = on_abort;
  module.locateFile = locate_file;
  const compiled = location.protocol === "file:" ? null : compile_program();
  if (compiled) {
    compiled.catch(() => {});   // reported once the program's script asks for it
    module.instantiateWasm = instantiate_wasm(compiled);
  }
  window.addEventListener("error", on_load_error, true);
  // A failed fetch of the program's WebAssembly can surface only as a
  // rejection nobody handles; once the program draws, its own waits catch
  // theirs.
  window.addEventListener("unhandledrejection", (event) => {
    if (!shown) on_abort(event.reason?.message ?? event.reason);
  });

  window.addEventListener("keydown", on_key, true);
  window.addEventListener("keyup", on_key_up, true);
  document.addEventListener("DOMContentLoaded", () => { if (!screen) build_grid(); });
  check_surroundings();

  return {
    present, nextKey: next_key, takeKey: take_key, print, startProgram: start_program,
    programAvailable: program_available, report, ended, result, palette,
  };
})();
