// Registers the worker that keeps the site for offline play; every page of the site includes it.
if ('serviceWorker' in navigator) {
  const register = () => {
    navigator.serviceWorker.register('sw.js').catch((error) => {
      console.warn('The games will not play offline:', error);
    });
  };
  // Once the page has loaded, so that filling the cache never slows a game's start down.
  if (document.readyState === 'complete') register();
  else window.addEventListener('load', register);
}
