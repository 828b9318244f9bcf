// MobileL3_GMM_SM_Types declares its message and IE types, their writers, its detach type
// constant and its module object.
#include "platform/MobileL3/MobileL3_GMM_SM_Types.hh"

#include "module_reach.hh"

ModuleReach reach_mobilel3_gmm_sm_types() {
  return {"MobileL3_GMM_SM_Types", &MobileL3__GMM__SM__Types::module_object,
          &MobileL3__GMM__SM__Types::GprsUpdateType_descr_, nullptr, nullptr, [] {
            kit::l3::Writer w;
            MobileL3__GMM__SM__Types::DetachRequest__MS__SGSN det(MobileL3__GMM__SM__Types::c__GMM__DTT__MO__GPRS,
                                                                  true, OMIT_VALUE, OMIT_VALUE);
            MobileL3__GMM__SM__Types::put_detach_request(w, det);
            return w.result();
          }};
}
