// Lets the pages work without a network once they have been visited: the
// service worker (sw.js) keeps this build's files and answers from them.
"use strict";

// Browsers keep pages for offline use and install them only in a secure
// context (HTTPS, or this computer itself), and only with service workers
// on: elsewhere the start page says so.
if (/^https?:$/.test(location.protocol) && !(window.isSecureContext && "serviceWorker" in navigator)) {
  const show = () => {
    const notice = document.getElementById("not-secure");
    if (!notice) return;
    if (window.isSecureContext) {
      notice.textContent = "This browser keeps no pages for offline use here (its service workers are " +
        "turned off, as in a private window), so these pages cannot work offline or be installed as an app.";
    }
    notice.hidden = false;
  };
  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", show, { once: true });
  else show();
}

if ("serviceWorker" in navigator && /^https?:$/.test(location.protocol)) {
  // After the page has loaded, so that keeping the files never slows it.
  const register = () => {
    navigator.serviceWorker.register("sw.js").catch((error) => {
      console.warn("the pages cannot be kept for offline use:", error.message);
    });
  };
  if (document.readyState === "complete") register();
  else window.addEventListener("load", register, { once: true });
}
