// Lets the pages work without a network once they have been visited: the
// service worker (sw.js) keeps this build's files and answers from them.
"use strict";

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
