// Every page of the site: offline use through the service worker, and a plain notice when
// the site is opened from a disk, where a browser does not start the labs.
"use strict";
(function () {
  if (location.protocol === "file:") {
    const notice = document.getElementById("file-notice");
    if (notice) notice.hidden = false;
  } else if ("serviceWorker" in navigator && window.isSecureContext) {
    navigator.serviceWorker.register("sw.js").catch((e) => console.warn("service worker:", e.message));
  }
})();
