// The student's record of results on this device: every result the program
// hands the page (tutorial.js's result), kept in the browser's localStorage
// under one key for this site's origin and folder, as versioned JSON. A
// record that cannot be read is never written over. Nothing here sends
// anything anywhere: a result goes on only to the LMS bridge of a launch
// page of the same origin hosting this page.
"use strict";

const TutorialResults = (() => {
  const version = 1;
  const folder = location.pathname.replace(/[^/]*$/, "");
  const key = "grammar-tutorial-results" + folder;

  const empty_record = () => ({ version, name: "", attempts: [] });

  // The browser's storage, or null where it is refused or turned off (the
  // property itself may throw).
  function storage() {
    try {
      return window.localStorage ?? null;
    } catch {
      return null;
    }
  }

  // Whether `value` is a record of this version.
  function readable(value) {
    return value !== null && typeof value === "object" && value.version === version &&
      Array.isArray(value.attempts) && value.attempts.every((a) => a !== null && typeof a === "object") &&
      (value.name === undefined || typeof value.name === "string");
  }

  // Whether storage takes a write at all (a full or read-only storage
  // refuses one).
  function writable(store) {
    const probe = key + ":probe";
    try {
      store.setItem(probe, "1");
      store.removeItem(probe);
      return true;
    } catch {
      return false;
    }
  }

  // {state, record}: 'ok' with the record (empty where none is kept yet),
  // 'unavailable' where storage cannot be used, 'unreadable' where the
  // stored record is not one this page reads (left as it is).
  function read() {
    const store = storage();
    if (!store) return { state: "unavailable", record: empty_record() };
    let text;
    try {
      text = store.getItem(key);
    } catch {
      return { state: "unavailable", record: empty_record() };
    }
    if (text === null) return { state: writable(store) ? "ok" : "unavailable", record: empty_record() };
    let value;
    try {
      value = JSON.parse(text);
    } catch {
      return { state: "unreadable", record: empty_record() };
    }
    if (!readable(value)) return { state: "unreadable", record: empty_record() };
    return { state: "ok", record: { version, name: value.name ?? "", attempts: value.attempts } };
  }

  // Writes `record`; false when storage refuses it.
  function write(record) {
    try {
      storage().setItem(key, JSON.stringify(record));
      return true;
    } catch {
      return false;
    }
  }

  // Changes the record with `change` and stores it; false where there is
  // no readable record to change or storage refuses the write.
  function update(change) {
    const { state, record } = read();
    if (state !== "ok") return false;
    change(record);
    return write(record);
  }

  // The LMS bridge of the page hosting this one: `tutorialLms` of the
  // parent window (this page shown inside a launch page) or of the opener,
  // where that window is of this origin and has one. Null otherwise; a
  // window of another origin throws on access, which means none.
  function lms() {
    const candidates = [];
    try {
      if (window.parent && window.parent !== window) candidates.push(window.parent);
    } catch {
      // no parent to look at
    }
    try {
      if (window.opener) candidates.push(window.opener);
    } catch {
      // no opener to look at
    }
    for (const host of candidates) {
      try {
        if (host.location.origin !== location.origin) continue;
        const bridge = host.tutorialLms;
        if (bridge && typeof bridge === "object") return bridge;
      } catch {
        // another origin
      }
    }
    return null;
  }

  // Keeps one result, stamped with the time, then hands it to the LMS
  // bridge where there is one. True when it was stored on the device.
  function add(result) {
    const attempt = { ...result, when: new Date().toISOString() };
    const stored = update((record) => record.attempts.push(attempt));
    try {
      lms()?.result?.(attempt);
    } catch {
      // the bridge's failure is the LMS's business, not the tutorial's
    }
    return stored;
  }

  const same_attempt = (a, b) => a.chapter === b.chapter && a.id === b.id && a.when === b.when;

  // Adds the attempts (a record kept elsewhere, such as an LMS's) that the
  // record does not have yet, in time order. The number added, or 0 where
  // nothing could be stored.
  function merge(attempts) {
    if (!Array.isArray(attempts)) return 0;
    let added = 0;
    const stored = update((record) => {
      for (const attempt of attempts) {
        if (attempt === null || typeof attempt !== "object" || typeof attempt.chapter !== "string" ||
            typeof attempt.id !== "string" || typeof attempt.when !== "string") continue;
        if (record.attempts.some((kept) => same_attempt(kept, attempt))) continue;
        record.attempts.push(attempt);
        ++added;
      }
      record.attempts.sort((a, b) => (a.when < b.when ? -1 : a.when > b.when ? 1 : 0));
    });
    return stored ? added : 0;
  }

  function setName(name) {
    return update((record) => {
      record.name = String(name ?? "").slice(0, 100);
    });
  }

  // Starts an empty record. A record that could not be read is first set
  // aside, unchanged, under a key of its own; where that fails it stays.
  function clear() {
    const { state } = read();
    if (state === "unavailable") return false;
    if (state === "unreadable") {
      try {
        const store = storage();
        store.setItem(`${key}:unreadable:${new Date().toISOString()}`, store.getItem(key));
      } catch {
        return false;
      }
    }
    return write(empty_record());
  }

  return Object.freeze({ add, read, merge, setName, clear, lms, key });
})();

// A page hosting this one (the LMS launch page) reaches the record through
// this window, so it is a property of the window as well as a global name.
window.TutorialResults = TutorialResults;
