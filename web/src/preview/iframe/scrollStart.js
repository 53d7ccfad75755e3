// Scroll effects in the preview. The page is empty when it starts, so the
// video pass finds nothing and overlays are only checked on scrolling; banner
// snapping is set up again for the banners present after every body change.
const effects = window.ScrollEffects;

effects.playWhenVisible();

export function startScrollEffects() {
  effects.startScrollToShow({ firstPass: false });
  let uninstall = null;
  const observer = new MutationObserver(() => {
    observer.disconnect();
    uninstall?.();
    uninstall = effects.installBannerSnapping(document.querySelectorAll('.banner'));
    observer.observe(document.body, { childList: true, subtree: true });
  });
  observer.observe(document.body, { childList: true, subtree: true });
}
