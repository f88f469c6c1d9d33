// The browser build has no libcurl: its web client (WebClient.cpp beside this file) posts through the
// page's fetch, so nothing of CurlLibrary is built there.
